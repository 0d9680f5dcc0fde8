#!/bin/sh
# Installs what is missing, builds every test and runs them: the whole suite in a normal
# build, then the engine, format and tool tests under AddressSanitizer with
# UndefinedBehaviorSanitizer and under ThreadSanitizer, then a short run of the fuzz targets.
set -eu
cd "$(dirname "$0")/.."
./scripts/setup.sh
jobs=$(nproc)

./scripts/build.sh build
ctest --test-dir build --output-on-failure -j "$jobs"

./scripts/build.sh build-asan -DCMAKE_BUILD_TYPE=Debug -DZELVAN_GUI=OFF \
  -DZELVAN_SANITIZE=address,undefined
ctest --test-dir build-asan --output-on-failure -j "$jobs" -L core

./scripts/build.sh build-tsan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZELVAN_GUI=OFF \
  -DZELVAN_SANITIZE=thread
TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1" \
  ctest --test-dir build-tsan --output-on-failure -j "$jobs" -L core

./scripts/fuzz.sh 60
echo "All tests passed."
