#!/usr/bin/env bash
# Builds the benchmarks (release) and measures the console beside a bare Qt Widgets program:
# start to window, idle CPU, peak memory. Runs under Xvfb inside a private network namespace
# (loopback only), with every plug-in the build puts in bin/plugins; KAV_BENCH_STUBS=1 adds a
# second figure with stand-ins named as the seven plug-ins. Each set is checked against the
# console's targets (PASS/FAIL per figure; exit status 1 when one is missed).
# KAV_BENCH_NO_BUILD=1 measures the tree as last built.
# Usage: bench/run_console_bench.sh [runs] [idle seconds]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${KAV_BENCH_BUILD_DIR:-$root/build/bench}
"$root/bench/build-release.sh"
stubs=""
[[ "${KAV_BENCH_STUBS:-0}" == 1 ]] && stubs="$build/bench-bin/stub-plugins"
exec "$root/scripts/in-private-netns.sh" xvfb-run -a -s "-screen 0 1600x1000x24" \
  "$build/bench-bin/bench_console" "$build/bin" "${stubs}" "${1:-10}" "${2:-30}"
