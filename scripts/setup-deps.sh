#!/usr/bin/env bash
# Installs everything the console needs to build, run and test on Debian 12. Idempotent,
# non-interactive; as root it calls apt-get directly, otherwise through sudo.
set -euo pipefail

packages=(
  cmake ninja-build g++ pkg-config ccache
  qtbase5-dev qttools5-dev qttools5-dev-tools libqt5serialport5-dev
  libasio-dev libusb-1.0-0-dev
  xvfb xauth x11-utils xdotool imagemagick fonts-wqy-microhei opencc
  socat iproute2 util-linux procps
  clang-14 libclang-rt-14-dev
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then
  SUDO="sudo"
fi
export DEBIAN_FRONTEND=noninteractive
echo "Installing: ${missing[*]}"
$SUDO apt-get update -qq </dev/null
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" </dev/null >/dev/null
