#!/usr/bin/env bash
# Sets up the machine, builds the console with the address and undefined-behaviour
# sanitizers, and runs every test inside a private network namespace. The last line printed
# is CTest's summary. The programs the benchmark scripts run are built in release beside it.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${KAV_TEST_BUILD_DIR:-$root/build/test}

"$root/scripts/setup-deps.sh"
"$root/scripts/build.sh" "$build" -DCMAKE_BUILD_TYPE=Debug -DKAV_SANITIZE=address,undefined \
  -DKAV_BUILD_TESTS=ON -DKAV_BUILD_BENCH=OFF
# The optimiser warns of things a debug build never sees, and warnings are errors: build in
# release what the benchmark scripts run (kav_benches: the console, CommLink, the seven plug-ins,
# the fake processor, five end-to-end programs: e2e_hostile_burst, e2e_flood, e2e_announce_burst,
# e2e_discovery and e2e_wire_claims; the benchmarks and their stand-in plug-ins), so a
# change that breaks the release build of those fails here. The unit tests and the header checks
# are built in the debug tree alone: a whole release tree with them costs, from cold, about three
# times what these do, more than the whole test command may take on two cores.
# KAV_TEST_RELEASE_CHECK=0 leaves it out.
if [ "${KAV_TEST_RELEASE_CHECK:-1}" != 0 ]; then
  KAV_BENCH_NO_BUILD=0 "$root/bench/build-release.sh"
fi

# A fresh tree has no test times of its own: CTest would start the slowest last and leave them
# running alone at the end.
costs="$build/Testing/Temporary/CTestCostData.txt"
if [ ! -s "$costs" ]; then
  mkdir -p "$(dirname "$costs")"
  { awk '!/^#/ && NF == 2 { print $1, 1, $2 }' "$root/tests/slow-tests.txt"; echo ---; } > "$costs"
fi

log="$build/ctest.log"
# At least four at once: most of the end-to-end programs wait on the console's real periods
# (resends, give-ups, holds) far more than they compute, so on two cores four at once take
# about three quarters of the time two do.
cores=$(nproc 2>/dev/null || echo 2)
jobs=${KAV_JOBS:-$(( cores > 4 ? cores : 4 ))}
set +e
"$root/scripts/in-private-netns.sh" ctest --test-dir "$build" --output-on-failure \
  -j "$jobs" --timeout 600 2>&1 | tee "$log"
rc=${PIPESTATUS[0]}
set -e
summary=$(grep -E '^[0-9]+% tests passed' "$log" | tail -n 1 || true)
echo
echo "${summary:-CTest printed no summary (exit code $rc)}"
exit "$rc"
