#!/usr/bin/env bash
# The console at rest after a hostile wire: does anything stay busy once the wire is healthy?
# Builds the benchmarks (release) and starts the console program under Xvfb beside five fake
# processors on one wire, every one in a private network namespace (tests/support/netns2.sh;
# needs root): a healthy R9555 at 10.77.0.50 and LED_G281 at .51, a host that forges claims of
# .50 (every 0.7 to 1.5 s) and withholds half its acknowledgements, a host that restarts at .51
# again and again (each time the console moves it), and a host that answers for the R9555's MAC at
# a second address (.70). Meanwhile the console's own neighbour entries for .50 and .51 are turned
# to links no host has and back (6 s and 4 s). The search is pressed as an operator would; after
# the hostile phase the three hostile hosts are stopped, the LED_G281 is switched off (the host
# restarting at its address was the last to answer there beside it) and the entries deleted, and
# the console's processor time over the quiet phase that follows is measured
# (/proc/<pid>/stat), beside the first 20 s after the search. KAV_QUIET_KEEP=1 keeps the
# console's log and the figures and says where. Prints the figures and PASS when the console spends at most 1 % of
# one core in the quiet phase, else FAIL (exit status 1).
# KAV_BENCH_NO_BUILD=1 measures the tree as last built; KAV_BENCH_BUILD_DIR names the tree
# (default build/bench); KAV_QUIET_CONSOLE_DIR names another program folder (the sanitized
# build/test/bin, say).
# Usage: bench/run_quiet_bench.sh [hostile seconds (default 120)] [quiet seconds (default 60)]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${KAV_BENCH_BUILD_DIR:-$root/build/bench}
hostile=${1:-120}
quiet=${2:-60}
"$root/bench/build-release.sh"
bin=${KAV_QUIET_CONSOLE_DIR:-$build/bin}
fake="$build/tests-bin/kav_fake_processor --mac \$KAV_PROCESSOR_MAC --apply-address \$KAV_PROCESSOR_LINK --console \$KAV_CONSOLE_IP"
out=$(mktemp -d)
[ -n "${KAV_QUIET_KEEP:-}" ] && echo "figures and logs in $out" || trap 'rm -rf "$out"' EXIT

# The console's side, inside its namespace: the console under Xvfb, the search, the hostile
# phase with the entries turning, the quiet phase measured.
console_side='
  program=$1 hostile=$2 quiet=$3 out=$4
  cpu() { awk "{ print \$14 + \$15 }" /proc/$pid/stat; }
  "$program" > "$out/console.log" 2>&1 &
  pid=$!
  sleep 3
  wid=$(timeout 10 xdotool search --sync --name "^KAV_Console\$" | head -n 1)
  xdotool mousemove --window "$wid" 211 151 click 1
  t0=$(cpu)
  sleep 20
  echo "after the search $(( $(cpu) - t0 )) 20" > "$out/figures"
  echo "forge-claims 10.77.0.50 02:00:00:aa:bb:cc 700 1500" >> "$KAV_NETNS_TMP/control-claims"
  echo "claim 10.77.0.51 200 4000" >> "$KAV_NETNS_TMP/control-mover"
  echo "also-at 10.77.0.70 r9555 02:4b:41:56:00:32" >> "$KAV_NETNS_TMP/control-twice"
  ( while :; do
      ip neigh replace 10.77.0.50 lladdr 02:00:00:00:00:99 nud permanent dev "$KAV_NETNS_LINKS"
      ip neigh replace 10.77.0.51 lladdr 02:00:00:00:00:98 nud permanent dev "$KAV_NETNS_LINKS"
      sleep 6
      ip neigh del 10.77.0.50 dev "$KAV_NETNS_LINKS"
      ip neigh del 10.77.0.51 dev "$KAV_NETNS_LINKS"
      sleep 4
    done ) > /dev/null 2>&1 &
  churn=$!
  sleep "$hostile"
  kill "$churn"
  ip neigh del 10.77.0.50 dev "$KAV_NETNS_LINKS" 2> /dev/null || true
  ip neigh del 10.77.0.51 dev "$KAV_NETNS_LINKS" 2> /dev/null || true
  set -- $KAV_PROCESSOR_PIDS
  kill "$2" "$3" "$4" "$5"
  sleep 10
  t1=$(cpu)
  sleep "$quiet"
  echo "quiet $(( $(cpu) - t1 )) $quiet" >> "$out/figures"
  kill "$pid"
  wait "$pid" 2> /dev/null || true
'
export QT_QPA_PLATFORM=xcb
"$root/scripts/in-private-netns.sh" "$root/tests/support/netns2.sh" -r \
  -b "$fake --model r9555" \
  -b "$fake --model led281" \
  -b "$fake --model led281 --drop-acks 50 --control \$KAV_NETNS_TMP/control-claims" \
  -b "$fake --model led281 --control \$KAV_NETNS_TMP/control-mover" \
  -b "$fake --model led281 --control \$KAV_NETNS_TMP/control-twice" \
  -- xvfb-run -a -s "-screen 0 1600x1000x24" bash -c "$console_side" console-side \
  "$bin/KAV_Console" "$hostile" "$quiet" "$out" > "$out/run.log" 2>&1 || true

ticks=$(getconf CLK_TCK)
if ! [ -s "$out/figures" ] || ! grep -q '^quiet ' "$out/figures"; then
  echo "FAIL: the run did not reach its quiet phase"
  tail -20 "$out/run.log"
  exit 1
fi
percent() { awk -v t="$1" -v s="$2" -v hz="$ticks" 'BEGIN { printf "%.2f", 100 * t / (s * hz) }'; }
read -r _ _ _ searchTicks searchSeconds < <(grep '^after the search' "$out/figures")
read -r _ quietTicks quietSeconds < <(grep '^quiet' "$out/figures")
echo "console processor time, 20 s after the search: $(percent "$searchTicks" "$searchSeconds") % of one core"
echo "console processor time, quiet phase ($quietSeconds s, after ${hostile} s hostile): $(percent "$quietTicks" "$quietSeconds") % of one core"
if awk -v t="$quietTicks" -v s="$quietSeconds" -v hz="$ticks" 'BEGIN { exit !(100 * t / (s * hz) <= 1) }'; then
  echo "PASS (target at most 1 %)"
else
  echo "FAIL (target at most 1 %)"
  exit 1
fi
