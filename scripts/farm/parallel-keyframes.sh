#!/bin/sh
# Computes the keyframes of END.fra into DIR as jobs of GNU parallel, each job a range of
# CHUNK keyframes, on this machine's job slots or spread over other hosts:
#   scripts/farm/parallel-keyframes.sh END.fra DIR [zelvan-render keyframes options...]
# Environment:
#   ZELVAN_RENDER  the program (zelvan-render from PATH by default)
#   CHUNK          keyframes per job (10 by default)
#   PARALLEL_OPTS  GNU parallel's own options: "-j 4", "--sshloginfile hosts --retries 3"...
# Every job's exit status goes to DIR/parallel.joblog. The same command run again resumes:
# the jobs that succeeded are skipped, those that failed or were killed run again
# (--resume-failed), and each of those computes only the keyframes still missing. A job
# that exits with 75 failed for a passing reason (a full disc, memory, a signal) and is
# worth running again; 2 is a mistake in the input or the options.
# Across hosts, END.fra and DIR must be on a file system they all share, under the same
# paths, and zelvan-render installed at the same place on each.
set -eu
if [ $# -lt 2 ]; then
  echo "usage: $0 END.fra DIR [zelvan-render keyframes options...]" >&2
  exit 2
fi
end=$(realpath "$1")
dir=$(realpath -m "$2")
shift 2
render=$(command -v "${ZELVAN_RENDER:-zelvan-render}")
chunk=${CHUNK:-10}

count=$("$render" keyframes "$end" "$dir" --list "$@" | wc -l)
mkdir -p "$dir"
# shellcheck disable=SC2086
seq 0 "$chunk" $((count - 1)) | awk -v chunk="$chunk" '{ print $1 "-" $1 + chunk - 1 }' |
  parallel ${PARALLEL_OPTS:-} --joblog "$dir/parallel.joblog" --resume-failed -q \
    "$render" keyframes "$end" "$dir" --frames {} "$@"
