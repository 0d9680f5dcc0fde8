#!/bin/sh
# Installs what is missing, builds every test and runs them: the whole suite in a normal
# build (the farm suite among them: GNU parallel and a Slurm cluster of its own running the
# keyframes), then again under AddressSanitizer with UndefinedBehaviorSanitizer and under
# ThreadSanitizer (without the slow large-file test, the Wayland session and the farm suite,
# which checks the job runners rather than our code, and the latter without the end-to-end
# suite), then a short run of the fuzz targets.
set -eu
cd "$(dirname "$0")/.."
./scripts/setup.sh
jobs=$(nproc)

./scripts/build.sh build
ctest --test-dir build --output-on-failure -j "$jobs"

# Line tables are all the sanitizers' reports need; full debug information would make these
# two trees several times larger on disc.
./scripts/build.sh build-asan -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG=-g1 \
  -DZELVAN_SANITIZE=address,undefined
# The Wayland session runs in the normal build only: Qt's Wayland plugin and the compositor's
# libraries are not built with the sanitizers.
ctest --test-dir build-asan --output-on-failure -j "$jobs" -LE "slow|wayland|farm"

./scripts/build.sh build-tsan -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG" -DZELVAN_SANITIZE=thread
# The file-type registration starts helper programs from a threaded process. Qt is not built
# with ThreadSanitizer: what its own threads allocate and free (its image conversions share
# out rows to a thread pool) is left to it, or every such call is checked as a race.
# The end-to-end suite is left out: under ThreadSanitizer the program on a real display runs
# too slowly for its waits, and the same threads run in the offscreen tests here.
TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1 die_after_fork=0 ignore_noninstrumented_modules=1 suppressions=$PWD/tests/tsan.supp" \
  ctest --test-dir build-tsan --output-on-failure -j "$jobs" -LE "slow|e2e|wayland|farm"

./scripts/fuzz.sh 60
echo "All tests passed."
