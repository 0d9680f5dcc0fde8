#!/bin/sh
# Installs what is missing, builds Zelvan and starts it.
set -eu
cd "$(dirname "$0")/.."
./scripts/setup.sh
./scripts/build.sh build
if [ -x build/app/zelvan ]; then
  exec build/app/zelvan "$@"
fi
out="$PWD/build/default.bmp"
build/tools/zelvan-render --stats samples/default.fra "$out"
echo "The default view is rendered in $out"
