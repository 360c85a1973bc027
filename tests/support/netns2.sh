#!/usr/bin/env bash
# Two hosts on one wire, made of two network namespaces of our own joined by a veth pair:
#   "console"   10.77.0.1/24    runs the main command (in the foreground)
#   "processor" 10.77.0.50/24   runs the -b command (in the background)
# No default route, nothing else in either namespace; everything is removed on exit, and by a
# guard process when the script itself is killed (KILL included).
#
# Usage: netns2.sh [-r] [-t SECONDS] -b 'processor command' -- console-command [args...]
#   -b  shell command for the processor namespace (run by bash -c; may use the variables below)
#   -r  wait until the processor command creates "$KAV_NETNS_READY" before starting the console
#   -t  give up on -r after this many seconds (default 60: a loaded machine starts slowly)
# Both commands see KAV_NETNS_LINKS (their veth end, for the tests' network guard),
# KAV_NETNS_TMP (a scratch folder shared by both, removed at the end), KAV_NETNS_READY,
# KAV_CONSOLE_IP, KAV_PROCESSOR_IP, KAV_PROCESSOR_LINK (the processor's veth end); the console
# command also sees KAV_PROCESSOR_PID. Exit status: the console command's; 77 (skip) when
# namespaces cannot be made here (not root).
set -euo pipefail

wait_ready=0
timeout=60
proc_cmd=
while getopts "rt:b:" opt; do
  case "$opt" in
    r) wait_ready=1 ;;
    t) timeout=$OPTARG ;;
    b) proc_cmd=$OPTARG ;;
    *) echo "usage: $0 [-r] [-t s] -b 'processor command' -- console-command [args...]" >&2; exit 2 ;;
  esac
done
shift $((OPTIND - 1))
[ "${1:-}" = "--" ] && shift
if [ -z "$proc_cmd" ] || [ $# -eq 0 ]; then
  echo "usage: $0 [-r] [-t s] -b 'processor command' -- console-command [args...]" >&2
  exit 2
fi

skip() { echo "SKIP: two-namespace run not possible here: $*" >&2; exit 77; }
[ "$(id -u)" -eq 0 ] || skip "creating network namespaces needs root"
command -v ip >/dev/null || skip "iproute2 (ip) is not installed"

id=$$-$RANDOM
ns_a=kav-console-$id
ns_b=kav-processor-$id
# Interface names are at most 15 characters.
suffix=$(printf '%05d' $((RANDOM % 100000)))
link_a=kavc$suffix
link_b=kavp$suffix
tmp=$(mktemp -d "${TMPDIR:-/tmp}/kav-netns.XXXXXX")
pid_a=
pid_b=

# The namespaces this run made, one a line, beside (not inside) the scratch folder that both
# programs may write to.
made_list=$tmp.made
: > "$made_list"

# Ends whatever still runs in the namespaces this run made (only its own programs can be
# there), removes them, the scratch folder and the list.
remove_run() {
  local tmp=$1 ns pids
  while read -r ns; do
    [ -n "$ns" ] || continue
    pids=$(ip netns pids "$ns" 2>/dev/null || true)
    if [ -n "$pids" ]; then
      kill -KILL $pids 2>/dev/null || true
    fi
    ip netns del "$ns" 2>/dev/null || true
  done < <(cat "$tmp.made" 2>/dev/null || true)
  rm -rf "$tmp" "$tmp.made"
}

# Whether process $1 still runs (a zombie does not), and is the one started at $2 when given.
running() {
  local stat
  { read -r -a stat < "/proc/$1/stat"; } 2>/dev/null || return 1
  [ "${stat[2]}" != Z ] && { [ -z "${2:-}" ] || [ "${stat[21]}" = "$2" ]; }
}

# The guard: a process outside this script's tree (started from a subshell that ends at once,
# in a session of its own), so that a kill that takes the whole tree down, as CTest's time-out
# does with SIGKILL, leaves it running. Once this script is gone, however it ended, it removes
# what the run made. The normal end removes it all itself first.
read -r -a self < /proc/$$/stat
( setsid bash -c "$(declare -f remove_run running)"'
    while running "$1" "$2"; do sleep 0.5; done
    remove_run "$3"' kav-netns-guard "$$" "${self[21]}" "$tmp" </dev/null >/dev/null 2>&1 & )

# The two programs get TERM and five seconds to end, then KILL.
stop_programs() {
  local pid i left
  for pid in $pid_a $pid_b; do
    kill "$pid" 2>/dev/null || true
  done
  for i in $(seq 1 100); do
    left=
    for pid in $pid_a $pid_b; do
      if running "$pid"; then left=1; fi
    done
    [ -n "$left" ] || break
    sleep 0.05
  done
  for pid in $pid_a $pid_b; do
    kill -KILL "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
}

teardown() {
  local rc=$?
  trap - EXIT INT TERM HUP
  stop_programs
  remove_run "$tmp"
  exit "$rc"
}
trap teardown EXIT
trap 'exit 130' INT
trap 'exit 143' TERM
trap 'exit 129' HUP

for ns in "$ns_a" "$ns_b"; do
  ip netns add "$ns" 2>/dev/null || skip "ip netns add failed"
  echo "$ns" >> "$made_list"
  # A new namespace must hold loopback alone before anything is linked to it.
  others=$(ip netns exec "$ns" awk -F: 'NR > 2 { gsub(/ /, "", $1); if ($1 != "lo") print $1 }' /proc/net/dev)
  if [ -n "$others" ]; then
    echo "netns2: namespace $ns is not empty (found: $others)" >&2
    exit 3
  fi
done
ip link add "$link_a" netns "$ns_a" type veth peer name "$link_b" netns "$ns_b"
ip -n "$ns_a" addr add 10.77.0.1/24 dev "$link_a"
ip -n "$ns_b" addr add 10.77.0.50/24 dev "$link_b"
for ns in "$ns_a" "$ns_b"; do
  # IPv4 only: no router solicitations or duplicate-address probes on the wire.
  ip netns exec "$ns" sysctl -qw net.ipv6.conf.all.disable_ipv6=1 net.ipv6.conf.default.disable_ipv6=1 || true
  ip -n "$ns" link set lo up
done
ip -n "$ns_a" link set "$link_a" up
ip -n "$ns_b" link set "$link_b" up
# The pair carries traffic once both ends report carrier (a few milliseconds).
for i in $(seq 1 100); do
  if ip -n "$ns_a" link show dev "$link_a" | grep -q 'state UP' &&
     ip -n "$ns_b" link show dev "$link_b" | grep -q 'state UP'; then
    break
  fi
  sleep 0.02
done

common=(KAV_NETNS_TMP="$tmp" KAV_NETNS_READY="$tmp/ready" KAV_CONSOLE_IP=10.77.0.1
        KAV_PROCESSOR_IP=10.77.0.50 KAV_PROCESSOR_LINK="$link_b")

# `ip netns exec` switches namespace and then execs, as do env and bash -c's exec: $! is the
# processor itself.
ip netns exec "$ns_b" env "${common[@]}" KAV_NETNS_LINKS="$link_b" bash -c "exec $proc_cmd" &
pid_b=$!

if [ "$wait_ready" -eq 1 ]; then
  waited=0
  until [ -e "$tmp/ready" ]; do
    if ! kill -0 "$pid_b" 2>/dev/null; then
      echo "netns2: the processor command ended before it was ready" >&2
      exit 4
    fi
    if [ "$waited" -ge $((timeout * 20)) ]; then
      echo "netns2: the processor command was not ready within ${timeout}s" >&2
      exit 4
    fi
    sleep 0.05
    waited=$((waited + 1))
  done
fi

ip netns exec "$ns_a" env "${common[@]}" KAV_NETNS_LINKS="$link_a" KAV_PROCESSOR_PID="$pid_b" "$@" &
pid_a=$!
echo "netns2: console pid $pid_a in $ns_a (10.77.0.1), processor pid $pid_b in $ns_b (10.77.0.50)" >&2
set +e
wait "$pid_a"
rc=$?
set -e
pid_a=
exit "$rc"
