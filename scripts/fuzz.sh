#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and the address/undefined sanitizers into build/fuzz
# and runs one of them. Usage: scripts/fuzz.sh [seconds=60] [target=fuzz_replyscan]
# New inputs land in build/fuzz/corpus/<target>; the committed seeds are read, never written.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-60}
target=${2:-fuzz_replyscan}
build=${KAV_FUZZ_BUILD_DIR:-$root/build/fuzz}

case "$target" in
  fuzz_replyscan) seeds="$root/tests/commlink/fuzz/corpus" ;;
  fuzz_r9555projectfile) seeds="$root/tests/R9555/device/fuzz/corpus_projectfile" ;;
  fuzz_r9555reply) seeds="$root/tests/R9555/device/fuzz/corpus_reply" ;;
  fuzz_ledreply) seeds="$root/tests/LED_281/device/fuzz/corpus_reply" ;;
  *) echo "unknown fuzz target: $target" >&2; exit 2 ;;
esac

"$root/scripts/setup-deps.sh"
export CCACHE_BASEDIR="$root" CCACHE_NOHASHDIR=1
CXX=clang++-14 CC=clang-14 cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_FLAGS=-fsanitize=fuzzer-no-link -DKAV_SANITIZE=address,undefined -DKAV_FUZZ=ON -DKAV_BUILD_TESTS=ON -DKAV_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" --target "$target" -j "$(nproc 2>/dev/null || echo 2)"

work="$build/corpus/$target"
mkdir -p "$work"
# The scanner opens no socket; the private namespace is only a second belt.
exec "$root/scripts/in-private-netns.sh" "$build/fuzz-bin/$target" -max_total_time="$seconds" \
  -print_final_stats=1 "$work" "$seeds"
