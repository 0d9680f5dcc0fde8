#!/bin/sh
# Builds the fuzz targets with clang in build-fuzz and runs each one for SECONDS (60 by
# default) from a copy of its seed corpus, in PROCESSES parallel processes (1 by default):
#     scripts/fuzz.sh [SECONDS [PROCESSES]]
# Fails on the first crash, leak, hang or sanitizer report; the input that caused it is kept
# in build-fuzz/artifacts/ and can be replayed with build-fuzz/fuzz/TARGET FILE.
set -eu
cd "$(dirname "$0")/.."
seconds=${1:-60}
processes=${2:-1}
top=$(pwd)

./scripts/build.sh build-fuzz -DCMAKE_CXX_COMPILER=clang++ -DZELVAN_GUI=OFF -DZELVAN_FUZZ=ON
mkdir -p build-fuzz/artifacts build-fuzz/logs

# The corpora grow while fuzzing: work on copies. The command-line target writes and
# syncs files at every run, so its folders go to memory when it can.
if [ -w /dev/shm ]; then
  scratch=$(mktemp -d -p /dev/shm zelvan-fuzz.XXXXXX)
else
  scratch=$(mktemp -d)
fi
trap 'rm -rf "$scratch"' EXIT
cp -r fuzz/corpus/fra "$scratch/fra"
cp -r fuzz/corpus/cli "$scratch/cli"

# run TARGET CORPUS [libFuzzer options...]
run() {
  target=$1
  corpus=$2
  shift 2
  parallel=""
  if [ "$processes" -gt 1 ]; then
    parallel="-fork=$processes"
  fi
  log="$top/build-fuzz/logs/$target.log"
  echo "Fuzzing $target for $seconds s ($processes process(es)), log in $log"
  if ! (cd "$scratch" && TMPDIR="$scratch" "$top/build-fuzz/fuzz/$target" $parallel "$@" \
        -max_total_time="$seconds" -timeout=10 -print_final_stats=1 \
        -artifact_prefix="$top/build-fuzz/artifacts/$target-" "$scratch/$corpus") >"$log" 2>&1; then
    tail -n 60 "$log"
    echo "$target failed: see $log and build-fuzz/artifacts/"
    exit 1
  fi
  grep -E '^#[0-9]+' "$log" | tail -n 1
}

run fra_reader_fuzzer fra -max_len=256
run render_cli_fuzzer cli -max_len=512 -dict="$top/fuzz/render_cli.dict"
echo "Fuzzing found nothing."
