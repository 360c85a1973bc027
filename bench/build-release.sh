#!/usr/bin/env bash
# Builds the release tree the benchmark scripts run from (KAV_BENCH_BUILD_DIR, default
# build/bench; tests' programs and benchmarks configured in), but only the targets named:
# kav_benches, every program the scripts run, when none is. KAV_BENCH_NO_BUILD=1 leaves the
# tree as last built. Usage: bench/build-release.sh [target...]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
[[ "${KAV_BENCH_NO_BUILD:-0}" == 1 ]] && exit 0
KAV_BUILD_TARGETS="${*:-kav_benches}" exec "$root/scripts/build.sh" \
  "${KAV_BENCH_BUILD_DIR:-$root/build/bench}" -DCMAKE_BUILD_TYPE=Release -DKAV_BUILD_TESTS=ON \
  -DKAV_BUILD_BENCH=ON
