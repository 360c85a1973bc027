#!/usr/bin/env bash
# Copies the program and libCommLink.so into a fresh folder and checks that the program
# resolves the library from there, not from the build tree. Usage: <program> <libCommLink.so>
set -euo pipefail
program=$1
library=$2
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
cp "$program" "$library" "$dir/"
resolved=$(ldd "$dir/$(basename "$program")" | awk '$1 == "libCommLink.so" { print $3 }')
if [ "$resolved" != "$dir/libCommLink.so" ]; then
  echo "libCommLink.so resolves to '${resolved:-nothing}', expected $dir/libCommLink.so" >&2
  exit 1
fi
echo "1 passed, 0 failed"
