#!/usr/bin/env bash
# The console under a hostile processor, timed. Builds the benchmarks (release) and runs the
# end-to-end burst program (tests/e2e/e2e_hostile_burst.cpp) against an R9555 and an LED_281
# fake processor that sends 3000 hostile datagrams in one second once its first inquiry is
# answered, a few seeds each, every run in private network namespaces (tests/support/netns2.sh;
# needs root). The burst is timed so that one of the console's heart-beat ticks is due while it
# runs: 200, 500 or 800 ms into it, by turns (the driver reads when from the row's timer and tells
# the processor through its control file). Prints each run's figures and checks the targets:
# the tick was due inside the burst, the heart-beats the processor hears stay within 300 ms of
# their 3000 ms rhythm, and the console asks at most twice; PASS or FAIL each, exit status 1 when
# one is missed. The event loop's longest pause and the message boxes the burst brought up are
# printed beside them. KAV_BENCH_NO_BUILD=1 measures the tree as last built;
# KAV_BENCH_BUILD_DIR names the tree (default build/bench).
# Usage: bench/run_burst_bench.sh [runs per model]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${KAV_BENCH_BUILD_DIR:-$root/build/bench}
runs=${1:-3}
"$root/bench/build-release.sh"
bin=$build/tests-bin
xdg=$(mktemp -d)
trap 'rm -rf "$xdg"' EXIT
export QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR=$xdg

missed=0
printf '%-8s %5s %14s %22s %18s %10s %6s %8s\n' model seed "tick due, ms" "heart-beat off, ms" "loop paused, ms" inquiries boxes result
for model in r9555 led281; do
  for seed in $(seq 1 "$runs"); do
    tick=$((200 + 300 * ((seed - 1) % 3)))
    out=$("$root/scripts/in-private-netns.sh" "$root/tests/support/netns2.sh" -r \
      -b "$bin/kav_fake_processor --model $model --burst 3000 --burst-seed $seed --burst-before-beat $tick --control \$KAV_NETNS_TMP/control --log \$KAV_NETNS_TMP/processor.log" \
      -- "$bin/e2e_hostile_burst" "$model" 2>&1) || true
    beat=$(sed -n 's/^FIGURE heart-beats off their 3000 ms rhythm by at most \([0-9]*\) ms$/\1/p' <<<"$out")
    pause=$(sed -n 's/^FIGURE event loop paused at most \([0-9]*\) ms$/\1/p' <<<"$out")
    asked=$(sed -n 's/^FIGURE inquiries \([0-9]*\)$/\1/p' <<<"$out")
    boxes=$(sed -n 's/^FIGURE message boxes \([0-9]*\)$/\1/p' <<<"$out")
    due=$(sed -n 's/^FIGURE heart-beat tick due \(-\?[0-9]*\) ms into the burst$/\1/p' <<<"$out")
    result=PASS
    if [[ -z "$beat" || -z "$asked" || -z "$due" || "$due" -le 0 || "$due" -ge 1000 || "$beat" -gt 300 || "$asked" -gt 2 ]]; then
      result=FAIL
      missed=1
    fi
    printf '%-8s %5s %14s %22s %18s %10s %6s %8s\n' "$model" "$seed" "$tick/${due:--}" "${beat:--}" "${pause:--}" "${asked:--}" "${boxes:--}" "$result"
  done
done
exit "$missed"
