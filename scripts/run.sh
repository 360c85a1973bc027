#!/usr/bin/env bash
# Sets up the machine, builds the console and starts it beside a fake processor: the console
# in one private network namespace, the processor (tests/support/fakeprocessor) in another,
# joined by a virtual cable (tests/support/netns2.sh), so nothing reaches a real network.
# With a display the console opens on it and runs until it is closed; without one it runs
# under Xvfb for a while and a screenshot is saved.
#
# On a real network with real processors no script is needed: start build/run/bin/KAV_Console.
#
# Environment: KAV_RUN_BUILD_DIR (default build/run), KAV_RUN_SECONDS (time under Xvfb before
# the screenshot, default 15), KAV_RUN_PROCESSOR_ARGS (extra fake-processor options, see
# scripts/in-private-netns.sh build/run/tests-bin/kav_fake_processor --help). The processor
# is the fake's R9555 model (machine type 2, id 15, which the device list names by its
# model), with a configuration it reports on the inquiry and changes with the console's
# commands, unless those options give a --model, --type or --id of their own. The models, each with such a configuration:
#   r9555        the R9555 video-wall processor (--function 1: four outputs with captions)
#   led281       an LED_281 controller (type 10, id 23)
#   led281-nine  the nine-input controller the LED_281 plug-in also serves (id 34)
#   led152s      an LED_152s controller (id 6)
#   ledg481      a G481 controller (id 16), served by the LED_152S plug-in
#   led285       an LED_285 controller (id 21)
#   led335plusb  an LED_335plus_B controller (id 25)
#   led256       an LED_256 controller (id 30)
#   minimal, minimal-led  a bare processor (type 2 or 10, id 1) that ends every inquiry at once
# For example KAV_RUN_PROCESSOR_ARGS="--model led285" scripts/run.sh; several on one wire:
# KAV_RUN_PROCESSOR_ARGS='--model r9555 --with led256 --apply-address $KAV_PROCESSOR_LINK'.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${KAV_RUN_BUILD_DIR:-$root/build/run}
export KAV_RUN_SECONDS=${KAV_RUN_SECONDS:-15}

"$root/scripts/setup-deps.sh"
KAV_BUILD_TARGETS="KAV_Console kav_fake_processor" \
  "$root/scripts/build.sh" "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKAV_BUILD_TESTS=ON \
  -DKAV_BUILD_BENCH=OFF

program="$build/bin/KAV_Console"
shot="$build/console.png"
processor_log="$build/processor.log"
rm -f "$shot" "$processor_log"
plugins=0
if [ -d "$build/bin/plugins" ]; then
  plugins=$(find "$build/bin/plugins" -maxdepth 1 -name '*.so' | wc -l)
fi
echo "Built $program with $plugins plug-in(s) in $build/bin/plugins."

if [ "$(id -u)" -ne 0 ]; then
  echo "Two network namespaces need root: starting the console alone in a private namespace"
  echo "(loopback only, no processor to find)."
  exec "$root/scripts/in-private-netns.sh" "$root/scripts/console-session.sh" "$program" "$shot"
fi

processor_args=${KAV_RUN_PROCESSOR_ARGS:-}
case " $processor_args" in
  *" --model"* | *" --type"* | *" --id"*) ;;
  *) processor_args="--model r9555${processor_args:+ $processor_args}" ;;
esac

echo "Console 10.77.0.1 and fake processor 10.77.0.50 ($processor_args) on a private cable; processor log: $processor_log"
set +e
"$root/tests/support/netns2.sh" -r \
  -b "$build/tests-bin/kav_fake_processor --log $processor_log $processor_args" \
  -- "$root/scripts/console-session.sh" "$program" "$shot"
rc=$?
set -e
frames=$(grep -c '^rx ' "$processor_log" 2>/dev/null || true)
echo "The fake processor received ${frames:-0} frame(s) from the console."
if [ "$plugins" -eq 0 ] || [ ! -e "$build/bin/plugins/TargetPlugin.so" ]; then
  echo "No discovery plug-in (TargetPlugin) is built yet, so the console does not search for processors."
fi
exit "$rc"
