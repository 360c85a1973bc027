#!/usr/bin/env bash
# netns2.sh's own check: a console command that runs under xvfb-run (as scripts/run.sh's
# session does without a display) returns while its X server is still ending, since xvfb-run
# signals the server and does not wait for it. The run has to let that server end before it
# removes the namespace; a server killed on its way out leaves its lock (/tmp/.X<n>-lock) and
# socket (/tmp/.X11-unix/X<n>) behind for good. Several runs, each with a client on the
# display, each checked. Skipped (77) where netns2.sh cannot make namespaces or Xvfb is missing.
# Usage: tst_netns2.sh [runs]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
runs=${1:-3}
for tool in xvfb-run xdpyinfo; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed" >&2; exit 77; }
done

stale=0
for run in $(seq 1 "$runs"); do
  # The session names its display and its server, as the server's lock tells while it runs.
  set +e
  out=$("$here/netns2.sh" -b 'sleep 600' -- xvfb-run -a -s "-screen 0 1600x1000x24" \
    bash -c 'xdpyinfo >/dev/null && n=${DISPLAY#:} && echo "display $n server $(tr -d " " </tmp/.X$n-lock)"')
  rc=$?
  set -e
  [ "$rc" -ne 77 ] || exit 77
  read -r n pid < <(sed -n 's/^display \([0-9]*\) server \([0-9]*\)$/\1 \2/p' <<<"$out") || true
  if [ "$rc" -ne 0 ] || [ -z "${n:-}" ] || [ -z "${pid:-}" ]; then
    echo "run $run: the X session did not run (exit status $rc)" >&2
    exit 1
  fi
  lock=/tmp/.X$n-lock
  socket=/tmp/.X11-unix/X$n
  # Once the run is over, the server has removed its lock and socket on its way out. A lock
  # of another server is a display taken since by another program; a server takes its lock
  # before its socket, so a socket without a lock is this server's.
  owner=$({ tr -d ' \n' <"$lock"; } 2>/dev/null || true)
  left=
  if [ "$owner" = "$pid" ]; then
    left="its lock"
  elif [ -z "$owner" ] && [ -e "$socket" ]; then
    left="its socket"
  fi
  if [ -n "$left" ]; then
    echo "run $run: the X server $pid of display :$n left $left" >&2
    # This run's own leftovers: removed, so the display is free again for everyone.
    rm -f "$lock" "$socket"
    stale=$((stale + 1))
  fi
done
if [ "$stale" -gt 0 ]; then
  echo "FAIL: $stale of $runs runs left a stale X lock or socket" >&2
  exit 1
fi
echo "PASS: $runs runs, every X server ended before its namespace was removed"
