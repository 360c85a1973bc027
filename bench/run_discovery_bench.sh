#!/usr/bin/env bash
# Builds the release tree and times discovery of a rack: the console program (TargetPlugin and
# stub device plug-ins) in one network namespace, the fake processor answering as 16 processors
# in another (tests/support/netns2.sh). Each run presses refresh once; the figure is the time
# from the press to the 16th row of the device list, and within it from the discovery broadcast
# and from the first row. "rack": 16 processors at their own addresses; "clash": 16 all at one
# address outside the console's network, moved with 0x8100 before they are listed.
# KAV_BENCH_NO_BUILD=1 measures the tree as last built.
# Usage: bench/run_discovery_bench.sh [runs per case]   (needs root)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${KAV_BENCH_BUILD_DIR:-$root/build/bench}
runs=${1:-5}
"$root/bench/build-release.sh" e2e_discovery
fake="$build/tests-bin/kav_fake_processor --model minimal-led --type 10 --id 30 \
--log \$KAV_NETNS_TMP/processor.log --apply-address \$KAV_PROCESSOR_LINK"
export QT_QPA_PLATFORM=offscreen
out=$(mktemp)
trap 'rm -f "$out"' EXIT

median() { sort -n | awk '{ v[NR] = $1 } END { if (NR == 0) print "-"; else print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

for case in "rack:--count 16" "clash:--count 16 --ip 192.168.1.26 --clash"; do
  mode=${case%%:*}
  args=${case#*:}
  : >"$out"
  for i in $(seq 1 "$runs"); do
    "$root/scripts/in-private-netns.sh" "$root/tests/support/netns2.sh" -r -b "$fake $args" \
      -- "$build/tests-bin/e2e_discovery" "$mode" 2>/dev/null | grep '^first search:' >>"$out" || {
      echo "run $i of $mode failed" >&2
      exit 1
    }
  done
  # "first search: search to 16th row N ms, broadcast to 16th row N ms, 1st to 16th row N ms"
  figure() { sed -n "s/.*$1 \([-0-9]*\) ms.*/\1/p" "$out" | median; }
  search=$(figure 'search to 16th row')
  broadcast=$(figure 'broadcast to 16th row')
  spread=$(figure '1st to 16th row')
  printf '%-5s (%d runs, median): search to 16th row %s ms; broadcast to 16th row %s ms; 1st to 16th row %s ms\n' \
    "$mode" "$runs" "$search" "$broadcast" "$spread"
done
