#!/usr/bin/env bash
# How long the processor in use is out of reach once a host that took its address has left it,
# timed. Builds the programs it runs (release) and runs the end-to-end program
# tests/e2e/e2e_wire_claims.cpp as "reach-gap" in private network namespaces
# (tests/support/netns2.sh; needs root): the console with a selected R9555 at 10.77.0.50 and an
# LED_G281 at 10.77.0.51, which restarts at the R9555's address six times, each once the one
# before has settled; the console moves it each time. For each claim it prints how long after
# the claim the LED_G281 confirmed the address the console gave it, how long after that a frame
# the console sent to the R9555's address reached the R9555, and whether the R9555 was moved;
# with KAV_GAP_NEIGHBOUR=1 also the console's neighbour entry for the address (`ip neigh`) as it
# changed. Target: the R9555 is reached again within 10,000 ms of the claimant leaving, and is
# never moved; PASS or FAIL each claim, exit status 1 when one is missed.
# Then the same program as "stay-gap": six times the LED_G281 restarts at the R9555's address
# and stays there 20 s (in turn ignoring the address command, and confirming it and staying),
# then restarts at 10.77.0.51; for each, how long after it left a frame the console sent to
# the R9555's address reached the R9555, and whether the R9555 was moved. Figures only: the
# console holds the R9555's frames until the system has resolved its address anew, which
# depends on how long the system keeps the host's entry.
# KAV_BENCH_NO_BUILD=1 measures the tree as last built; KAV_BENCH_BUILD_DIR names the tree
# (default build/bench).
# Usage: bench/run_claim_gap_bench.sh [runs]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${KAV_BENCH_BUILD_DIR:-$root/build/bench}
runs=${1:-1}
target_ms=10000
"$root/bench/build-release.sh" kav_fake_processor e2e_wire_claims
bin=$build/tests-bin
xdg=$(mktemp -d)
trap 'rm -rf "$xdg"' EXIT
export QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR=$xdg

fake="$bin/kav_fake_processor --mac \$KAV_PROCESSOR_MAC --apply-address \$KAV_PROCESSOR_LINK"
fake+=" --console \$KAV_CONSOLE_IP"
holder="$fake --model r9555 --log \$KAV_NETNS_TMP/r9555.log"
claimant="$fake --model led281 --control \$KAV_NETNS_TMP/control-claimant"
claimant+=" --log \$KAV_NETNS_TMP/claimant.log"
figure='^FIGURE claim \([0-9]*\): claimant left \(-\?[0-9]*\) ms after the claim, '
figure+='holder reached \(-\?[0-9]*\) ms after it left, holder moved \([01]\)$'
missed=0
printf '%4s %6s %22s %26s %7s %7s\n' run claim "claimant left after, ms" \
  "holder reached after, ms" moved result
for run in $(seq 1 "$runs"); do
  out=$("$root/scripts/in-private-netns.sh" "$root/tests/support/netns2.sh" -r \
    -b "$holder" -b "$claimant" -- "$bin/e2e_wire_claims" reach-gap 2>/dev/null) || true
  claims=0
  while read -r claim left reached moved; do
    claims=$((claims + 1))
    result=PASS
    if [[ "$reached" -lt 0 || "$reached" -gt $target_ms || "$moved" != 0 ]]; then
      result=FAIL
      missed=1
    fi
    printf '%4s %6s %22s %26s %7s %7s\n' "$run" "$claim" "$left" "$reached" "$moved" "$result"
  done < <(sed -n "s/$figure/\\1 \\2 \\3 \\4/p" <<<"$out")
  if [[ "${KAV_GAP_NEIGHBOUR:-0}" == 1 ]]; then
    sed -n 's/^FIGURE claim \([0-9]*\) neighbour entry: /  claim \1: /p' <<<"$out"
  fi
  if [[ "$claims" -eq 0 ]]; then
    echo "run $run: no claim measured" >&2
    missed=1
  fi
done
echo "target: the R9555 reached again within $target_ms ms of the claimant leaving, never moved"

stay='^FIGURE stay \([0-9]*\): \([a-z]*\), holder reached \(-\?[0-9]*\) ms after it left, '
stay+='holder moved \([01]\)$'
printf '\n%4s %6s %10s %26s %7s\n' run stay host "holder reached after, ms" moved
for run in $(seq 1 "$runs"); do
  out=$("$root/scripts/in-private-netns.sh" "$root/tests/support/netns2.sh" -r \
    -b "$holder" -b "$claimant" -- "$bin/e2e_wire_claims" stay-gap 2>/dev/null) || true
  stays=0
  while read -r k host reached moved; do
    stays=$((stays + 1))
    printf '%4s %6s %10s %26s %7s\n' "$run" "$k" "$host" "$reached" "$moved"
    [[ "$moved" == 0 && "$reached" -ge 0 ]] || missed=1
  done < <(sed -n "s/$stay/\\1 \\2 \\3 \\4/p" <<<"$out")
  if [[ "$stays" -eq 0 ]]; then
    echo "run $run: no stay measured" >&2
    missed=1
  fi
done
echo "after a host that stayed: figures only (the R9555 reached again at all and never moved)"
exit "$missed"
