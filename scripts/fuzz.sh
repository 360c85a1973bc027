#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and the address/undefined sanitizers into build/fuzz
# and runs one of them. Usage: scripts/fuzz.sh [seconds=60] [target=fuzz_replyscan]
# New inputs land in build/fuzz/corpus/<target>; the committed seeds are read, never written.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-60}
target=${2:-fuzz_replyscan}
build=${KAV_FUZZ_BUILD_DIR:-$root/build/fuzz}

"$root/scripts/setup-deps.sh"
export CCACHE_BASEDIR="$root" CCACHE_NOHASHDIR=1
CXX=clang++-14 CC=clang-14 cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_FLAGS=-fsanitize=fuzzer-no-link -DKAV_SANITIZE=address,undefined -DKAV_FUZZ=ON -DKAV_BUILD_TESTS=ON -DKAV_BUILD_BENCH=OFF >/dev/null
# Each target names its committed seeds beside itself (kav_add_fuzz_target).
seeds_file="$build/fuzz-bin/$target.seeds"
if [ ! -f "$seeds_file" ]; then
  echo "unknown fuzz target: $target" >&2
  exit 2
fi
seeds=$(cat "$seeds_file")
cmake --build "$build" --target "$target" -j "$(nproc 2>/dev/null || echo 2)"

work="$build/corpus/$target"
mkdir -p "$work"
# The scanner opens no socket; the private namespace is only a second belt.
exec "$root/scripts/in-private-netns.sh" "$build/fuzz-bin/$target" -max_total_time="$seconds" \
  -print_final_stats=1 "$work" "$seeds"
