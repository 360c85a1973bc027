#!/usr/bin/env bash
# Sets up the machine, builds the console and starts it.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${KAV_RUN_BUILD_DIR:-$root/build/run}

"$root/scripts/setup-deps.sh"
"$root/scripts/build.sh" "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKAV_BUILD_TESTS=OFF \
  -DKAV_BUILD_BENCH=OFF

echo "Built into $build/bin. The console program itself is not part of this tree yet:"
echo "this tree holds the frame codec and the configuration reader. Once the host program"
echo "exists this command starts it against the built-in fake processor."
