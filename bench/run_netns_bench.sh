#!/usr/bin/env bash
# Builds the benchmarks (release) and runs the two-host one: the console side in one network
# namespace, the fake processor in another (tests/support/netns2.sh). Needs root.
# KAV_BENCH_NO_BUILD=1 measures the tree as last built.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${KAV_BENCH_BUILD_DIR:-$root/build/bench}
"$root/bench/build-release.sh"
exec "$root/scripts/in-private-netns.sh" "$root/tests/support/netns2.sh" -r \
  -b "$build/tests-bin/kav_fake_processor --log \$KAV_NETNS_TMP/processor.log" \
  -- "$build/bench-bin/bench_commlink_netns"
