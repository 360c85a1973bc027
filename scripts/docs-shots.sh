#!/usr/bin/env bash
# Takes the pictures of the R9555 pages in docs/: scripts/run.sh starts the console beside the
# fake R9555 processor under Xvfb (two private network namespaces on a virtual cable), and this
# script, handed to scripts/console-session.sh as its session steps, clicks through the title
# bar's pages as an operator would, fills each with something to show and saves one picture
# per page, cropped to the console's window. SUBTITLE works only in system function 1, so a
# second session starts the processor in that function for its picture.
#
# Usage: scripts/docs-shots.sh [folder]   (default docs/; needs root and no display)
# Environment: KAV_DOCS_BUILD_DIR (default build/docs: a build of its own, since the session
# creates projects in the program's folder and every run starts without them).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
self="$root/scripts/docs-shots.sh"

# The title bar's page buttons, in window coordinates (the window is 1600 pixels wide).
declare -A page_x=([project]=364 [output]=506 [layer]=648 [input]=790 [saveload]=944
                   [subtitle]=1098 [misc]=1240)
page_y=36

if [ "${1:-}" = "--steps" ]; then
  # Inside the Xvfb session: $2 names the session (main or function1), $3 is the console's
  # window.
  session=$2
  wid=$3
  out=$KAV_DOCS_OUT
  click() { xdotool mousemove --window "$wid" "$1" "$2" click 1; sleep "${3:-1}"; }
  page() { click "${page_x[$1]}" "$page_y" 2; }
  keys() { xdotool key --window "$wid" "$@"; sleep 1; }
  shot() {
    # The window less its shadow, clipped to the screen.
    eval "$(xdotool getwindowgeometry --shell "$wid")"
    local w=$(( X + WIDTH > 1600 ? 1600 - X : WIDTH )) h=$(( Y + HEIGHT > 1000 ? 1000 - Y : HEIGHT ))
    import -window root -crop "$((w - 10))x$((h - 10))+$((X + 5))+$((Y + 5))" +repage \
      "$out/r9555-$1.png"
    echo "Saved $out/r9555-$1.png"
  }
  # The search button was pressed; give the processor time to be listed, selected and inquired.
  sleep 10
  if [ "$session" = function1 ]; then
    # SUBTITLE: "Init Caption" restores the default caption (yellow WELCOME on black, drawn in
    # the local preview) and sends it to caption 1.
    page subtitle
    click 1230 90 2
    shot subtitle
    exit 0
  fi
  # LAYER: the processor's first layer on output 1; input 2 dragged onto output 2 opens a
  # second layer there.
  page layer
  xdotool mousemove --window "$wid" 346 231 mousedown 1
  for x in 380 450 550 620 680 690; do
    xdotool mousemove --window "$wid" "$x" 118
    sleep 0.2
  done
  xdotool mouseup 1
  sleep 2
  shot layer
  # OUTPUT: the eight outputs in the 2x4 layout at the smallest canvas size, so all are in view.
  page output
  click 612 91
  keys Down Down Return
  click 1221 91
  keys ctrl+a
  xdotool type --delay 50 20
  keys Return Tab
  sleep 1
  shot output
  # INPUT: a tile chosen, so the settings panel shows its crop and EDID.
  page input
  click 759 238
  shot input
  # SAVE/LOAD: the processor reports presets 1 and 4 as saved.
  page saveload
  shot saveload
  # MSIC.: versions, language, brightness, system function and genlock.
  page misc
  shot misc
  # PROJECT, last: the dated project exists since the selection; add a second one without
  # sending it to the processor (Escape answers the question "no"). A new project turns the
  # pages' layers off, so the other pages are taken before.
  page project
  click 375 411
  click 698 461
  xdotool type --delay 50 Studio
  keys Return
  keys Escape
  shot project
  exit 0
fi

mkdir -p "${1:-$root/docs}"
out=$(cd "${1:-$root/docs}" && pwd)
build=${KAV_DOCS_BUILD_DIR:-$root/build/docs}
if [ -n "${DISPLAY:-}" ]; then
  echo "Unset DISPLAY: the pictures are taken under Xvfb at 1600x1000." >&2
  exit 2
fi
rm -rf "$build/bin/R9555"
export KAV_DOCS_OUT=$out KAV_RUN_BUILD_DIR=$build KAV_RUN_SECONDS=4
KAV_SESSION_STEPS="$(printf '%q' "$self") --steps main" \
  KAV_RUN_PROCESSOR_ARGS="--model r9555 --function 0" "$root/scripts/run.sh"
KAV_SESSION_STEPS="$(printf '%q' "$self") --steps function1" \
  KAV_RUN_PROCESSOR_ARGS="--model r9555 --function 1" "$root/scripts/run.sh"
ls -l "$out"/r9555-*.png
