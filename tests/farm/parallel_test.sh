#!/bin/sh
# GNU parallel computes a sequence's keyframes in four local jobs, one of which is killed
# midway; running the same command again runs that job alone, which computes only what its
# range misses, and the files are those of one process, byte for byte.
#   parallel_test.sh BUILD_DIR
set -eu
build=$(cd "$1" && pwd)
command -v parallel >/dev/null || { echo "SKIP: GNU parallel is not installed"; exit 77; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
. "$(dirname "$0")/common.sh"

"$render" keyframes "$work/end.fra" "$work/one" --size 64x48 || fail "one process"

export REAL_RENDER="$render" FREEZE_MATCH="--frames 3-5" FREEZE_AT=4
export FREEZE_MARKER="$work/frozen"
export ZELVAN_RENDER="$(dirname "$0")/freeze_once.sh" CHUNK=3 PARALLEL_OPTS="-j 4"
farm="$source_dir/scripts/farm/parallel-keyframes.sh"
"$farm" "$work/end.fra" "$work/farm" --size 64x48 &
farm_pid=$!
wait_for 30 test -e "$FREEZE_MARKER" || fail "the job of 3-5 never reached keyframe 4"
victim=$(cat "$FREEZE_MARKER")
inode=$(stat -c %i "$work/farm/keyframe-00000003.exr")
kill -TERM "$victim"
kill -CONT "$victim"
status=0
wait "$farm_pid" || status=$?
[ "$status" -eq 1 ] || fail "parallel gave $status for one failed job"
awk -F'\t' 'NR > 1 && $7 != 0 { print $7, $9 }' "$work/farm/parallel.joblog" > "$work/failed"
grep -q '^75 .*--frames 3-5 ' "$work/failed" || fail "the killed job's status: $(cat "$work/failed")"
[ "$(wc -l < "$work/failed")" -eq 1 ] || fail "other jobs failed: $(cat "$work/failed")"
# Killed as it starts keyframe 4, it writes none, or (when the kill lands late) all of it.
[ ! -e "$work/farm/keyframe-00000004.exr" ] ||
  cmp -s "$work/farm/keyframe-00000004.exr" "$work/one/keyframe-00000004.exr" ||
  fail "the killed job left a keyframe 4 that is not the whole one"
ls -a "$work/farm" | grep -q zelvan-tmp && fail "a temporary file is left"

"$farm" "$work/end.fra" "$work/farm" --size 64x48 || fail "the resumed run"
[ "$(grep -c -- '--frames 3-5 ' "$work/farm/parallel.joblog")" -eq 2 ] ||
  fail "the resumed run did not run the killed job alone"
[ "$(wc -l < "$work/farm/parallel.joblog")" -eq 10 ] || fail "the resumed run ran more jobs"
[ "$(stat -c %i "$work/farm/keyframe-00000003.exr")" = "$inode" ] ||
  fail "keyframe 3 was computed again"
rm "$work/farm/parallel.joblog"
diff -r "$work/one" "$work/farm" || fail "the farm's files differ from one process's"
echo "PASS"
