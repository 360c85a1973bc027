#!/usr/bin/env bash
# Runs a command in a fresh network namespace that holds only loopback, so nothing it does
# can reach the machine's networks. Usage: scripts/in-private-netns.sh <command> [args...]
set -euo pipefail

if [ "${KAV_IN_PRIVATE_NETNS:-}" != "1" ]; then
  if [ "$(id -u)" -eq 0 ]; then
    flags=(-n)
  else
    flags=(-r -n)
  fi
  exec env KAV_IN_PRIVATE_NETNS=1 unshare "${flags[@]}" -- "$0" "$@"
fi

ip link set lo up
# Refuse to go on unless loopback is the only interface here.
others=$(awk -F: 'NR > 2 { gsub(/ /, "", $1); if ($1 != "lo") print $1 }' /proc/net/dev)
if [ -n "$others" ]; then
  echo "in-private-netns: namespace is not private (found: $others)" >&2
  exit 3
fi
exec "$@"
