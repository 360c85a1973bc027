#!/usr/bin/env bash
# Hosts on one wire, each a network namespace of our own:
#   "console"      10.77.0.1/24             runs the main command (in the foreground)
#   processor k    10.77.0.(49+k)/24        runs the k-th -b command (in the background)
# One processor is joined to the console by a veth pair; several hang with the console on a
# bridge in a namespace of its own (the wire), so a broadcast from the console reaches every
# one and each answers from its own address. Every host's link has its own MAC, 02:4b:41:56:00
# then the last octet of its address. No default route, nothing else in any namespace;
# everything is removed on exit, and by a guard process when the script itself is killed
# (KILL included).
#
# Usage: netns2.sh [-r] [-t SECONDS] -b 'processor command' [-b ...] -- console-command [args...]
#   -b  shell command for a processor namespace (run by bash -c; may use the variables below);
#       given again, one more processor host (at most 64)
#   -r  wait until every processor command creates its "$KAV_NETNS_READY" before starting the
#       console
#   -t  give up on -r after this many seconds (default 60: a loaded machine starts slowly)
# Every command sees KAV_NETNS_LINKS (its own link, for the tests' network guard),
# KAV_NETNS_TMP (a scratch folder shared by all, removed at the end), KAV_CONSOLE_IP and
# KAV_PROCESSOR_IPS, KAV_PROCESSOR_MACS (every processor's, in -b order, space-separated).
# A processor command sees its own KAV_PROCESSOR_IP, KAV_PROCESSOR_MAC, KAV_PROCESSOR_LINK and
# KAV_NETNS_READY ("$KAV_NETNS_TMP/ready" for a single processor, ".../ready-k" for the k-th of
# several); the console command sees those of the first processor, and KAV_PROCESSOR_PID (the
# first's) and KAV_PROCESSOR_PIDS. Exit status: the console command's; 77 (skip) when
# namespaces cannot be made here (not root).
set -euo pipefail

usage() {
  echo "usage: $0 [-r] [-t s] -b 'processor command' [-b ...] -- console-command [args...]" >&2
  exit 2
}

wait_ready=0
timeout=60
proc_cmds=()
while getopts "rt:b:" opt; do
  case "$opt" in
    r) wait_ready=1 ;;
    t) timeout=$OPTARG ;;
    b) proc_cmds+=("$OPTARG") ;;
    *) usage ;;
  esac
done
shift $((OPTIND - 1))
[ "${1:-}" = "--" ] && shift
hosts=${#proc_cmds[@]}
if [ "$hosts" -eq 0 ] || [ "$hosts" -gt 64 ] || [ $# -eq 0 ]; then
  usage
fi

skip() { echo "SKIP: namespaced run not possible here: $*" >&2; exit 77; }
[ "$(id -u)" -eq 0 ] || skip "creating network namespaces needs root"
command -v ip >/dev/null || skip "iproute2 (ip) is not installed"

id=$$-$RANDOM
ns_a=kav-console-$id
ns_w=kav-wire-$id
# Interface names are at most 15 characters.
suffix=$(printf '%05d' $((RANDOM % 100000)))
link_a=kavc$suffix
bridge=kavb$suffix
console_ip=10.77.0.1
console_mac=02:4b:41:56:00:01
# Processor k (from 1): its namespace, link, address and MAC.
ns_b=() link_b=() ip_b=() mac_b=()
for k in $(seq 1 "$hosts"); do
  if [ "$hosts" -eq 1 ]; then
    ns_b+=("kav-processor-$id")
    link_b+=("kavp$suffix")
  else
    ns_b+=("kav-processor-$id-$k")
    link_b+=("kavp$suffix$k")
  fi
  ip_b+=("10.77.0.$((49 + k))")
  mac_b+=("$(printf '02:4b:41:56:00:%02x' $((49 + k)))")
done
tmp=$(mktemp -d "${TMPDIR:-/tmp}/kav-netns.XXXXXX")
pid_a=
pids_b=()

# The namespaces this run made, one a line, beside (not inside) the scratch folder that the
# programs may write to.
made_list=$tmp.made
: > "$made_list"

# Ends whatever still runs in the namespaces this run made (only its own programs can be
# there), removes them (and with them their links and the bridge), the scratch folder and
# the list. What is left gets TERM and five seconds to end before KILL: an X server that
# xvfb-run told to end when its command returned is still removing its lock and socket, which
# a KILL would leave behind in /tmp for good.
remove_run() {
  local tmp=$1 ns pids i left made=()
  mapfile -t made < <(cat "$tmp.made" 2>/dev/null || true)
  for i in $(seq 1 100); do
    left=
    for ns in "${made[@]}"; do
      [ -n "$ns" ] || continue
      pids=$(ip netns pids "$ns" 2>/dev/null || true)
      [ -n "$pids" ] || continue
      left=1
      if [ "$i" -eq 1 ]; then
        kill -TERM $pids 2>/dev/null || true
      fi
    done
    [ -n "$left" ] || break
    sleep 0.05
  done
  for ns in "${made[@]}"; do
    [ -n "$ns" ] || continue
    pids=$(ip netns pids "$ns" 2>/dev/null || true)
    if [ -n "$pids" ]; then
      kill -KILL $pids 2>/dev/null || true
    fi
    ip netns del "$ns" 2>/dev/null || true
  done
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

# The programs get TERM and five seconds to end, then KILL.
stop_programs() {
  local pid i left
  for pid in $pid_a "${pids_b[@]}"; do
    kill "$pid" 2>/dev/null || true
  done
  for i in $(seq 1 100); do
    left=
    for pid in $pid_a "${pids_b[@]}"; do
      if running "$pid"; then left=1; fi
    done
    [ -n "$left" ] || break
    sleep 0.05
  done
  for pid in $pid_a "${pids_b[@]}"; do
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

all_ns=("$ns_a" "${ns_b[@]}")
[ "$hosts" -eq 1 ] || all_ns+=("$ns_w")
for ns in "${all_ns[@]}"; do
  ip netns add "$ns" 2>/dev/null || skip "ip netns add failed"
  echo "$ns" >> "$made_list"
  # A new namespace must hold loopback alone before anything is linked to it.
  others=$(ip netns exec "$ns" awk -F: 'NR > 2 { gsub(/ /, "", $1); if ($1 != "lo") print $1 }' /proc/net/dev)
  if [ -n "$others" ]; then
    echo "netns2: namespace $ns is not empty (found: $others)" >&2
    exit 3
  fi
  # IPv4 only: no router solicitations or duplicate-address probes on the wire.
  ip netns exec "$ns" sysctl -qw net.ipv6.conf.all.disable_ipv6=1 net.ipv6.conf.default.disable_ipv6=1 || true
  ip -n "$ns" link set lo up
done

# Every link is made with both its ends inside namespaces of this run.
if [ "$hosts" -eq 1 ]; then
  ip link add "$link_a" netns "$ns_a" type veth peer name "${link_b[0]}" netns "${ns_b[0]}"
  wire_ports=()
else
  ip -n "$ns_w" link add "$bridge" type bridge
  ip link add "$link_a" netns "$ns_a" type veth peer name "kavw${suffix}c" netns "$ns_w"
  wire_ports=("kavw${suffix}c")
  for k in $(seq 1 "$hosts"); do
    ip link add "${link_b[k - 1]}" netns "${ns_b[k - 1]}" type veth peer name "kavw$suffix$k" netns "$ns_w"
    wire_ports+=("kavw$suffix$k")
  done
  for port in "${wire_ports[@]}"; do
    ip -n "$ns_w" link set "$port" master "$bridge" up
  done
  ip -n "$ns_w" link set "$bridge" up
fi
ip -n "$ns_a" link set "$link_a" address "$console_mac"
ip -n "$ns_a" addr add "$console_ip/24" dev "$link_a"
ip -n "$ns_a" link set "$link_a" up
for k in $(seq 0 $((hosts - 1))); do
  ip -n "${ns_b[k]}" link set "${link_b[k]}" address "${mac_b[k]}"
  ip -n "${ns_b[k]}" addr add "${ip_b[k]}/24" dev "${link_b[k]}"
  ip -n "${ns_b[k]}" link set "${link_b[k]}" up
done

# The wire carries traffic once every host's link reports carrier and every bridge port
# forwards (a few milliseconds; without spanning tree a port forwards as soon as it is up).
wire_up() {
  local k port
  ip -n "$ns_a" link show dev "$link_a" | grep -q 'state UP' || return 1
  for k in $(seq 0 $((hosts - 1))); do
    ip -n "${ns_b[k]}" link show dev "${link_b[k]}" | grep -q 'state UP' || return 1
  done
  for port in "${wire_ports[@]}"; do
    ip -n "$ns_w" -d link show dev "$port" | grep -q 'state forwarding' || return 1
  done
}
for i in $(seq 1 250); do
  wire_up && break
  sleep 0.02
done

ready_file() {
  if [ "$hosts" -eq 1 ]; then echo "$tmp/ready"; else echo "$tmp/ready-$1"; fi
}

common=(KAV_NETNS_TMP="$tmp" KAV_CONSOLE_IP="$console_ip"
        KAV_PROCESSOR_IPS="${ip_b[*]}" KAV_PROCESSOR_MACS="${mac_b[*]}")

# `ip netns exec` switches namespace and then execs, as do env and bash -c's exec: $! is the
# processor itself.
for k in $(seq 1 "$hosts"); do
  ip netns exec "${ns_b[k - 1]}" env "${common[@]}" KAV_NETNS_READY="$(ready_file "$k")" \
    KAV_PROCESSOR_IP="${ip_b[k - 1]}" KAV_PROCESSOR_MAC="${mac_b[k - 1]}" \
    KAV_PROCESSOR_LINK="${link_b[k - 1]}" KAV_NETNS_LINKS="${link_b[k - 1]}" \
    bash -c "exec ${proc_cmds[k - 1]}" &
  pids_b+=($!)
done

if [ "$wait_ready" -eq 1 ]; then
  waited=0
  for k in $(seq 1 "$hosts"); do
    until [ -e "$(ready_file "$k")" ]; do
      if ! kill -0 "${pids_b[k - 1]}" 2>/dev/null; then
        echo "netns2: processor command $k ended before it was ready" >&2
        exit 4
      fi
      if [ "$waited" -ge $((timeout * 20)) ]; then
        echo "netns2: processor command $k was not ready within ${timeout}s" >&2
        exit 4
      fi
      sleep 0.05
      waited=$((waited + 1))
    done
  done
fi

ip netns exec "$ns_a" env "${common[@]}" KAV_NETNS_READY="$(ready_file 1)" KAV_NETNS_LINKS="$link_a" \
  KAV_PROCESSOR_IP="${ip_b[0]}" KAV_PROCESSOR_MAC="${mac_b[0]}" KAV_PROCESSOR_LINK="${link_b[0]}" \
  KAV_PROCESSOR_PID="${pids_b[0]}" KAV_PROCESSOR_PIDS="${pids_b[*]}" "$@" &
pid_a=$!
for k in $(seq 1 "$hosts"); do
  echo "netns2: processor $k pid ${pids_b[k - 1]} in ${ns_b[k - 1]} (${ip_b[k - 1]}, ${mac_b[k - 1]})" >&2
done
echo "netns2: console pid $pid_a in $ns_a ($console_ip)" >&2
set +e
wait "$pid_a"
rc=$?
set -e
pid_a=
exit "$rc"
