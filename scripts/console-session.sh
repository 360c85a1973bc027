#!/usr/bin/env bash
# Runs the console inside the namespace prepared by scripts/run.sh. With a usable display it
# runs there until the operator closes it. Without one it runs under Xvfb: after 3 s the
# script presses the search button beside "Equipment List" (as an operator would), lets the
# console run to $KAV_RUN_SECONDS seconds (default 15), saves a screenshot and ends the console.
# KAV_SESSION_STEPS names a command that then drives the console further (scripts/docs-shots.sh
# uses it to visit every page); it runs on the Xvfb display with the console's window id and
# process id as its arguments, before the remaining seconds and the screenshot.
# Usage: console-session.sh <program> <screenshot.png>
set -euo pipefail
program=$1
shot=$2

if [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1; then
  exec "$program"
fi

echo "No display: running the console under Xvfb for ${KAV_RUN_SECONDS:-15} s."
exec xvfb-run -a -s "-screen 0 1600x1000x24" bash -c '
  "$1" &
  pid=$!
  sleep 3
  # The search button sits at the right end of the "Equipment List" row of the 220-pixel left
  # panel (inside the 5-pixel shadow band).
  if wid=$(timeout 10 xdotool search --sync --name "^KAV_Console\$" | head -n 1) && [ -n "$wid" ]; then
    xdotool mousemove --window "$wid" 211 151 click 1 || true
    echo "Pressed the search button."
    if [ -n "${KAV_SESSION_STEPS:-}" ]; then
      bash -c "$KAV_SESSION_STEPS \"\$@\"" session-steps "$wid" "$pid" || echo "the session steps failed (exit status $?)" >&2
    fi
  fi
  sleep $(( ${KAV_RUN_SECONDS:-15} > 3 ? ${KAV_RUN_SECONDS:-15} - 3 : 1 ))
  if ! kill -0 "$pid" 2>/dev/null; then
    wait "$pid"
    echo "the console ended early (exit status $?)" >&2
    exit 1
  fi
  import -window root "$2"
  kill "$pid"
  wait "$pid" 2>/dev/null || true
  echo "Screenshot: $2"
' console-session "$program" "$shot"
