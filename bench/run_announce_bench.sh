#!/usr/bin/env bash
# The console beside a host that invents processors, timed. Builds the benchmarks (release) and
# runs the end-to-end announcement program (tests/e2e/e2e_announce_burst.cpp): a healthy R9555
# and, beside it, a host that answers the search as an R9555 and, once the console's first
# heart-beat reaches it, sends announcements (0x8081), each with a MAC of its own and all naming
# its own address, every run in private network namespaces (tests/support/netns2.sh; needs
# root). Four cases a run: "one", 1,000 announcements in one datagram (39,000 bytes, of which
# the console's 8192-byte receive buffer takes the first 210 announcements); "packed", the same
# 1,000 in five datagrams of 200 (7,800 bytes each), all at once; "single", the same 1,000 one a
# datagram, all at once; "stream", 50,000, 200 a datagram, over 40 s. Prints each run's figures
# and checks the targets: from the last heart-beat before the first datagram to the first once
# 30 s have passed since the last, the healthy R9555 hears a heart-beat at least every 4000 ms,
# and the console's memory stays flat (at most 4 MiB above what it held before the first
# datagram, 30 s after the last and at any time between); PASS or FAIL each, exit status 1 when
# one is missed. The event loop's longest pause, the rows the device list shows then (those on
# line, the most it showed) and the address commands (0x8100) and discovery requests (0x8080)
# the host heard are printed beside them. A console whose main thread has not come back 150 s
# after the last datagram is ended: its gap is then printed as at least that long (">").
# KAV_BENCH_NO_BUILD=1 measures the tree as last built; KAV_BENCH_BUILD_DIR names the tree
# (default build/bench); KAV_ANNOUNCE_CASES names the cases to run (default "one packed single
# stream").
# Usage: bench/run_announce_bench.sh [runs]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${KAV_BENCH_BUILD_DIR:-$root/build/bench}
runs=${1:-3}
cases=${KAV_ANNOUNCE_CASES:-one packed single stream}
"$root/bench/build-release.sh"
bin=$build/tests-bin
xdg=$(mktemp -d)
trap 'rm -rf "$xdg"' EXIT
export QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR=$xdg

missed=0
printf '%4s %-7s %18s %16s %16s %28s %18s %16s %8s\n' run case "datagrams over s" "longest gap, ms" \
  "loop paused, ms" "memory before/after/most, MiB" "rows shown/on/most" "0x8100/0x8080" result
for run in $(seq 1 "$runs"); do
  for case in $cases; do
    case $case in
      one) shape="--announce-burst 1000" datagrams=1 ;;
      packed) shape="--announce-burst 1000 --announce-per-datagram 200" datagrams=5 ;;
      single) shape="--announce-burst 1000 --announce-per-datagram 1" datagrams=1000 ;;
      stream) shape="--announce-burst 50000 --announce-per-datagram 200 --announce-burst-for 40" datagrams=250 ;;
      *) echo "unknown case $case (one, packed, single, stream)" >&2; exit 2 ;;
    esac
    out=$("$root/scripts/in-private-netns.sh" "$root/tests/support/netns2.sh" -r \
      -b "$bin/kav_fake_processor --model r9555 --mac \$KAV_PROCESSOR_MAC --log \$KAV_NETNS_TMP/processor.log" \
      -b "$bin/kav_fake_processor --model r9555 --mac \$KAV_PROCESSOR_MAC $shape --log \$KAV_NETNS_TMP/hostile.log" \
      -- "$bin/e2e_announce_burst" "$datagrams" 2>&1) || true
    sent=$(sed -n 's/^FIGURE announcement datagrams \([0-9]*\) over \([0-9]*\) ms$/\1 \2/p' <<<"$out")
    gap=$(sed -n 's/^FIGURE longest heart-beat gap \([0-9]*\) ms$/\1/p' <<<"$out")
    open=$(grep -c '^FIGURE heart-beat gap not ended$' <<<"$out" || true)
    pause=$(sed -n 's/^FIGURE event loop paused at most \([0-9]*\) ms$/\1/p' <<<"$out")
    memory=$(sed -n 's/^FIGURE memory before the announcements \(-\?[0-9]*\) KiB, after them \(-\?[0-9]*\) KiB, at most \(-\?[0-9]*\) KiB$/\1 \2 \3/p' <<<"$out")
    heard=$(sed -n 's/^FIGURE the host heard \([0-9]*\) address commands and \([0-9]*\) discovery requests$/\1\/\2/p' <<<"$out")
    rows=$(sed -n 's/^FIGURE rows shown \([0-9]*\), on line \([0-9]*\), at most \([0-9]*\)$/\1\/\2\/\3/p' <<<"$out")
    read -r before after most <<<"${memory:-- - -}"
    read -r count took <<<"${sent:-- -}"
    result=PASS
    if [[ -z "$gap" || "$open" != 0 || -z "$memory" || "$gap" -gt 4000 || "$before" -lt 0 || "$after" -lt 0
          || $((after - before)) -gt 4096 || $((most - before)) -gt 4096 ]]; then
      result=FAIL
      missed=1
    fi
    mib() { [[ "$1" =~ ^[0-9]+$ ]] && awk "BEGIN { printf \"%.1f\", $1 / 1024 }" || echo -; }
    [[ "$open" != 0 ]] && gap=">$gap"
    [[ "$took" =~ ^[0-9]+$ ]] && took=$(awk "BEGIN { printf \"%.1f\", $took / 1000 }")
    printf '%4s %-7s %18s %16s %16s %28s %18s %16s %8s\n' "$run" "$case" "$count / $took" "${gap:--}" "${pause:--}" \
      "$(mib "$before")/$(mib "$after")/$(mib "$most")" "${rows:--}" "${heard:--}" "$result"
  done
done
exit "$missed"
