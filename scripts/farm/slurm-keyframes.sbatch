#!/bin/sh
#SBATCH --job-name=zelvan-keyframes
#SBATCH --requeue
#SBATCH --open-mode=append
# One task of a Slurm job array computing the keyframes of END.fra into DIR: task i
# computes keyframes i x CHUNK to i x CHUNK + CHUNK - 1. Submit as many tasks as the
# sequence needs, M at a time:
#   n=$(zelvan-render keyframes END.fra DIR --list | wc -l)
#   sbatch --array=0-$(( (n + 9) / 10 - 1 ))%M scripts/farm/slurm-keyframes.sbatch \
#       END.fra DIR [zelvan-render keyframes options...]
# Environment (sbatch passes the submitter's on): ZELVAN_RENDER, the program (zelvan-render
# from PATH by default); CHUNK, keyframes per task (10 by default).
# A task exits with zelvan-render's status: 75 for a passing failure (a full disc, memory,
# a signal), which slurm.conf's RequeueExit=75 turns into a requeue, 2 for a mistake in the
# input or the options. A requeued task, or one run again by hand (scontrol requeue), computes
# only the keyframes of its range still missing. END.fra and DIR must be on a file system
# every node shares.
set -eu
end=$1
dir=$2
shift 2
chunk=${CHUNK:-10}
first=$((SLURM_ARRAY_TASK_ID * chunk))
threads=${SLURM_CPUS_PER_TASK:-${SLURM_CPUS_ON_NODE:-1}}
exec "${ZELVAN_RENDER:-zelvan-render}" keyframes "$end" "$dir" \
  --frames "$first-$((first + chunk - 1))" --threads "$threads" "$@"
