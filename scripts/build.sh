#!/usr/bin/env bash
# Configures and builds one tree. Usage: scripts/build.sh <build-dir> [cmake options...]
# KAV_BUILD_TARGETS (space-separated) builds only those targets and what they need;
# KAV_JOBS caps the parallel jobs (default: every core).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:?build directory}
shift

# ccache hits across clones only when paths are made relative to the source tree.
export CCACHE_BASEDIR="$root"
export CCACHE_NOHASHDIR=1
export CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime

jobs=${KAV_JOBS:-$(nproc 2>/dev/null || echo 2)}
cmake -S "$root" -B "$build" -G Ninja "$@" >/dev/null
targets=()
for t in ${KAV_BUILD_TARGETS:-}; do
  targets+=(--target "$t")
done
cmake --build "$build" -j "$jobs" "${targets[@]}"
