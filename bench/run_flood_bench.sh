#!/usr/bin/env bash
# The console beside a flooding peer, timed. Builds the benchmarks (release) and runs the
# end-to-end flood program (tests/e2e/e2e_flood.cpp): a healthy R9555 and, beside it, a peer
# that answers the search as an R9555 and, once the console's first heart-beat reaches it,
# sends its whole inquiry answer (47 frames in one datagram) 10,000 times a second for 30 s,
# every run in private network namespaces (tests/support/netns2.sh; needs root); with
# KAV_FLOOD_SOURCES=N the flood comes from N addresses in turn (10.77.0.51 and the ones after
# it), as from N peers at once, which fill the console's whole receive backlog. Prints each
# run's figures and checks the targets: the healthy R9555 hears a heart-beat at least every
# 4000 ms through the flood, hears each of two inquiries asked during the flood once (their
# acknowledgements reached the console, which sends again only when none came), and the
# console's memory stays flat (at most 16 MiB above what it
# held when the flood began, at its end and at any time between); PASS or FAIL each, exit
# status 1 when one is missed. The datagrams the console dropped and the event loop's longest
# pause are printed beside them. KAV_BENCH_NO_BUILD=1 measures the tree as last built;
# KAV_BENCH_BUILD_DIR names the tree (default build/bench); KAV_FLOOD_RATE and
# KAV_FLOOD_SECONDS change the flood (default 10000 datagrams a second for 30 s), and
# KAV_FLOOD_SOURCES its senders (default 1, at most 200).
# Usage: bench/run_flood_bench.sh [runs]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${KAV_BENCH_BUILD_DIR:-$root/build/bench}
runs=${1:-3}
rate=${KAV_FLOOD_RATE:-10000}
seconds=${KAV_FLOOD_SECONDS:-30}
sources=${KAV_FLOOD_SOURCES:-1}
# More than one sender: the fake puts their addresses on its link.
senders="--flood-sources $sources"
[[ "$sources" -gt 1 ]] && senders+=' --apply-address $KAV_PROCESSOR_LINK'
"$root/bench/build-release.sh"
bin=$build/tests-bin
xdg=$(mktemp -d)
trap 'rm -rf "$xdg"' EXIT
export QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR=$xdg

missed=0
printf '%4s %9s %18s %10s %16s %16s %28s %8s\n' run "flood, s" "longest gap, ms" dropped "loop paused, ms" "inquiries heard" \
  "memory start/end/most, MiB" result
for run in $(seq 1 "$runs"); do
  out=$("$root/scripts/in-private-netns.sh" "$root/tests/support/netns2.sh" -r \
    -b "$bin/kav_fake_processor --model r9555 --mac \$KAV_PROCESSOR_MAC --log \$KAV_NETNS_TMP/processor.log" \
    -b "$bin/kav_fake_processor --model r9555 --mac \$KAV_PROCESSOR_MAC --flood $rate --flood-for $seconds $senders --log \$KAV_NETNS_TMP/flood.log" \
    -- "$bin/e2e_flood" 2>&1) || true
  flood=$(sed -n 's/^FIGURE flood \([0-9]*\) ms$/\1/p' <<<"$out")
  gap=$(sed -n 's/^FIGURE longest heart-beat gap \([0-9]*\) ms$/\1/p' <<<"$out")
  dropped=$(sed -n 's/^FIGURE datagrams dropped before the inquiries [0-9]*, in all \([0-9]*\)$/\1/p' <<<"$out")
  pause=$(sed -n 's/^FIGURE event loop paused at most \([0-9]*\) ms$/\1/p' <<<"$out")
  heard=$(sed -n 's/^FIGURE inquiries during the flood heard \([0-9]*\) times for \([0-9]*\) asked$/\1\/\2/p' <<<"$out")
  memory=$(sed -n "s/^FIGURE memory at the flood's start \([0-9]*\) KiB, at its end \([0-9]*\) KiB, at most \([0-9]*\) KiB$/\1 \2 \3/p" <<<"$out")
  read -r start end most <<<"${memory:-- - -}"
  result=PASS
  if [[ -z "$gap" || -z "$memory" || "$gap" -gt 4000 || -z "$heard" || "${heard%/*}" -ne "${heard#*/}" || $((end - start)) -gt 16384 || $((most - start)) -gt 16384 ]]; then
    result=FAIL
    missed=1
  fi
  mib() { [[ "$1" =~ ^[0-9]+$ ]] && awk "BEGIN { printf \"%.1f\", $1 / 1024 }" || echo -; }
  printf '%4s %9s %18s %10s %16s %16s %28s %8s\n' "$run" "$(awk "BEGIN { printf \"%.1f\", ${flood:-0} / 1000 }")" \
    "${gap:--}" "${dropped:--}" "${pause:--}" "${heard:--}" "$(mib "$start")/$(mib "$end")/$(mib "$most")" "$result"
done
exit "$missed"
