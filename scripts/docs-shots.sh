#!/usr/bin/env bash
# Takes the pictures of every plug-in's pages in docs/: scripts/run.sh starts the console
# beside the fake processor under Xvfb (two private network namespaces on a virtual cable),
# once for each model the fake answers as, and this script, handed to
# scripts/console-session.sh as its session steps, clicks through the title bar's pages as an
# operator would, fills each with something to show and saves one picture per page, cropped
# to the console's window: docs/<model>-<page>.png. The R9555's SUBTITLE works only in system
# function 1, so a session of its own starts the processor in that function for its picture;
# another one starts a rack of processors of several models for the device list.
#
# Usage: scripts/docs-shots.sh [folder] [session...]   (default docs/ and every session; needs
# root and no display). Sessions: r9555, r9555-function1, the LED models (led281, led281-nine,
# led152s, ledg481, led285, led335plusb, led256) and devicelist.
# Environment: KAV_DOCS_BUILD_DIR (default build/docs: a build of its own, since the sessions
# create projects in the program's folder and every run starts without them), KAV_DOCS_WAIT
# (seconds from the search to the first page, default 12; longer on a loaded machine).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
self="$root/scripts/docs-shots.sh"

# The R9555 title bar's page buttons, in window coordinates (the window is 1600 pixels wide).
declare -A r9555_x=([project]=364 [output]=506 [layer]=648 [input]=790 [saveload]=944
                    [subtitle]=1098 [misc]=1240)
page_y=36
# The LED title bar: its buttons, in this order and these widths, 6 pixels apart from x 296;
# a button the model hides gives its place to the next.
led_menus=(project picture layer input saveload subtitle misc)
declare -A led_width=([project]=136 [picture]=136 [layer]=136 [input]=136 [saveload]=140
                      [subtitle]=136 [misc]=136)
# What each model's title bar hides, and the pages it shows but keeps disabled.
declare -A led_hidden=([led256]="picture saveload subtitle" [led335plusb]="subtitle")
declare -A led_disabled=([ledg481]="subtitle")
# The x of the LAYER page's canvas size field: the layer panel's width follows the model.
declare -A led_canvas_x=([led281]=1204 [led281-nine]=1204 [led152s]=1302 [ledg481]=1302
                         [led285]=1310 [led335plusb]=1310)
# The fake's model of each session and its options.
declare -A session_args=(
  [r9555]="--model r9555 --function 0"
  [r9555-function1]="--model r9555 --function 1"
  [led281]="--model led281" [led281-nine]="--model led281-nine" [led152s]="--model led152s"
  [ledg481]="--model ledg481" [led285]="--model led285" [led335plusb]="--model led335plusb"
  [led256]="--model led256"
  # One processor of each plug-in's family on the wire, each at an address of its own.
  [devicelist]="--model r9555 --with led281 --with led152s --with led285 --with led256 --apply-address \$KAV_PROCESSOR_LINK"
)
sessions=(r9555 r9555-function1 led281 led281-nine led152s ledg481 led285 led335plusb led256
          devicelist)

if [ "${1:-}" = "--steps" ]; then
  # Inside the Xvfb session: $2 names the session, $3 is the console's window.
  session=$2
  wid=$3
  out=$KAV_DOCS_OUT
  click() { xdotool mousemove --window "$wid" "$1" "$2" click 1; sleep "${3:-1}"; }
  keys() { xdotool key --window "$wid" "$@"; sleep 1; }
  drag() {
    # From ($1,$2) to ($3,$4) in steps, as a hand would, so the drop target sees the drag.
    xdotool mousemove --window "$wid" "$1" "$2" mousedown 1
    local i
    for i in 1 2 3 4 5 6; do
      xdotool mousemove --window "$wid" $(( $1 + ($3 - $1) * i / 6 )) $(( $2 + ($4 - $2) * i / 6 ))
      sleep 0.2
    done
    xdotool mouseup 1
    sleep 2
  }
  shot() {
    # The window less its shadow, clipped to the screen, in at most 256 colours (undithered,
    # which keeps the flat panels flat and the files small); $2 crops it further. The pointer
    # rests on the bottom-left corner, where it lights no button.
    xdotool mousemove --window "$wid" 20 960
    sleep 0.5
    eval "$(xdotool getwindowgeometry --shell "$wid")"
    local w=$(( X + WIDTH > 1600 ? 1600 - X : WIDTH )) h=$(( Y + HEIGHT > 1000 ? 1000 - Y : HEIGHT ))
    local file=$out/$1.png
    import -window root -crop "$((w - 10))x$((h - 10))+$((X + 5))+$((Y + 5))" +repage png:- \
      | convert png:- ${2:+-crop "$2" +repage} +dither -colors 256 -strip "PNG8:$file"
    echo "Saved $file"
  }
  # The x of a page's button on this session's title bar.
  page_x() {
    if [ "${session%%-*}" = r9555 ]; then
      echo "${r9555_x[$1]}"
      return
    fi
    local left=296 m
    for m in "${led_menus[@]}"; do
      case " ${led_hidden[$session]:-} " in *" $m "*) continue ;; esac
      if [ "$m" = "$1" ]; then
        echo $(( left + ${led_width[$m]} / 2 ))
        return
      fi
      left=$(( left + ${led_width[$m]} + 6 ))
    done
    echo "no $1 page on the $session title bar" >&2
    return 1
  }
  page() { click "$(page_x "$1")" "$page_y" 2; }
  # The search button was pressed; give the processor time to be listed, selected and inquired.
  sleep "${KAV_DOCS_WAIT:-12}"
  case "$session" in
    r9555-function1)
      # SUBTITLE: "Init Caption" restores the default caption (yellow WELCOME on black, drawn
      # in the local preview) and sends it to caption 1.
      page subtitle
      click 1230 90 2
      shot r9555-subtitle
      ;;
    r9555)
      # LAYER: the processor's first layer on output 1; input 2 dragged onto output 2 opens a
      # second layer there.
      page layer
      drag 346 231 690 118
      shot r9555-layer
      # OUTPUT: the eight outputs in the 2x4 layout at the smallest canvas size, so all are in
      # view.
      page output
      click 612 91
      keys Down Down Return
      click 1221 91
      keys ctrl+a
      xdotool type --delay 50 20
      keys Return Tab
      sleep 1
      shot r9555-output
      # INPUT: a tile chosen, so the settings panel shows its crop and EDID.
      page input
      click 759 238
      shot r9555-input
      # SAVE/LOAD: the processor reports presets 1 and 4 as saved.
      page saveload
      shot r9555-saveload
      # MSIC.: versions, language, brightness, system function and genlock.
      page misc
      shot r9555-misc
      # PROJECT, last: the dated project exists since the selection; add a second one without
      # sending it to the processor (Escape answers the question "no"). A new project turns
      # the pages' layers off, so the other pages are taken before.
      page project
      click 375 411
      click 698 461
      xdotool type --delay 50 Studio
      keys Return
      keys Escape
      shot r9555-project
      ;;
    devicelist)
      # The list panel alone, with the second processor's row opened.
      click 24 257 2
      shot targetplugin-devicelist 220x900+0+0
      ;;
    *)
      for p in layer picture input saveload subtitle misc project; do
        case " ${led_hidden[$session]:-} ${led_disabled[$session]:-} " in *" $p "*) continue ;; esac
        page "$p"
        case "$p" in
          layer)
            # A third layer: the fourth input dropped on the free lower half of the output,
            # then the canvas larger (70 %), so the layers' texts fit, and the new layer chosen
            # (LED_256 has a single layer, already open and in full view).
            if [ "$session" != led256 ]; then
              drag 346 408 519 208
              click "${led_canvas_x[$session]}" 87
              keys ctrl+a
              xdotool type --delay 50 70
              keys Return Tab
              click 548 280 2
            fi
            ;;
          subtitle)
            # "Init Caption" restores the default caption, draws it in the local preview and
            # sends it to caption 1; the picture waits for the send's progress to close.
            click 1307 88 12
            ;;
          project)
            # A second project beside the dated one, not sent to the processor (Escape
            # answers the question "no").
            click 368 410
            click 697 461
            xdotool type --delay 50 Studio
            keys Return
            keys Escape
            ;;
        esac
        shot "$session-$p"
      done
      ;;
  esac
  exit 0
fi

out_arg=${1:-$root/docs}
[ $# -gt 0 ] && shift
chosen=("$@")
[ ${#chosen[@]} -gt 0 ] || chosen=("${sessions[@]}")
for s in "${chosen[@]}"; do
  if [ -z "${session_args[$s]:-}" ]; then
    echo "No session $s; the sessions are: ${sessions[*]}" >&2
    exit 2
  fi
done
mkdir -p "$out_arg"
out=$(cd "$out_arg" && pwd)
build=${KAV_DOCS_BUILD_DIR:-$root/build/docs}
if [ -n "${DISPLAY:-}" ]; then
  echo "Unset DISPLAY: the pictures are taken under Xvfb at 1600x1000." >&2
  exit 2
fi
export KAV_DOCS_OUT=$out KAV_RUN_BUILD_DIR=$build KAV_RUN_SECONDS=4
for s in "${chosen[@]}"; do
  # Every session starts without the projects and settings of the one before: each plug-in
  # keeps its projects in a folder of its own beside the program.
  if [ -d "$build/bin" ]; then
    find "$build/bin" -mindepth 2 -maxdepth 2 -type d -name project -printf '%h\0' \
      | xargs -0 -r rm -rf
    rm -f "$build/bin/config.ini"
  fi
  echo "== $s: the fake processor answers as ${session_args[$s]}"
  KAV_SESSION_STEPS="$(printf '%q' "$self") --steps $s" \
    KAV_RUN_PROCESSOR_ARGS="${session_args[$s]}" "$root/scripts/run.sh"
done
ls -l "$out"/*.png
du -sh "$out"
