#!/usr/bin/env bash
# Builds a libFuzzer target with clang and the address/undefined sanitizers into build/fuzz
# and runs it. Usage: scripts/fuzz.sh [seconds=60] [target=fuzz_replyscan]
# New inputs land in build/fuzz/corpus/<target>; the committed seeds are read, never written.
# KAV_JOBS caps the build's parallel jobs (scripts/build.sh).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-60}
target=${2:-fuzz_replyscan}
build=${KAV_FUZZ_BUILD_DIR:-$root/build/fuzz}

"$root/scripts/setup-deps.sh"
# Each target names its committed seeds beside itself (kav_add_fuzz_target), so a target the
# configuration made none for is not a fuzz target.
seeds_file="$build/fuzz-bin/$target.seeds"
# The compilers count only when the tree is first configured.
if ! CXX=clang++-14 CC=clang-14 KAV_BUILD_TARGETS="$target" "$root/scripts/build.sh" "$build" \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS=-fsanitize=fuzzer-no-link \
  -DKAV_SANITIZE=address,undefined -DKAV_FUZZ=ON -DKAV_BUILD_TESTS=ON -DKAV_BUILD_BENCH=OFF; then
  [ -f "$seeds_file" ] || { echo "unknown fuzz target: $target" >&2; exit 2; }
  exit 1
fi
seeds=$(cat "$seeds_file")

work="$build/corpus/$target"
mkdir -p "$work"
# No target opens a socket (the hub's runs on fake transports); the private namespace is only a
# second belt.
exec "$root/scripts/in-private-netns.sh" "$build/fuzz-bin/$target" -max_total_time="$seconds" \
  -print_final_stats=1 "$work" "$seeds"
