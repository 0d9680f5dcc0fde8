#!/bin/sh
# A one-node Slurm cluster of its own on this machine (munged, slurmctld and slurmd with a
# configuration in a temporary folder, no cgroups) computes a sequence's keyframes as a job
# array. One task is killed midway (SIGTERM, as a node's shutdown sends it): it exits with
# 75, which the configuration's RequeueExit=75 requeues, and its second run computes only
# what its range misses. The files are those of one process, and the video assembled from
# them is the one assembled from that process's, byte for byte.
#   slurm_test.sh BUILD_DIR
set -eu
build=$(cd "$1" && pwd)
if [ "$(id -u)" -ne 0 ]; then
  echo "SKIP: the Slurm test starts its daemons as root; run it as root"
  exit 77
fi
for program in munged mungekey slurmctld slurmd sbatch squeue scontrol; do
  command -v "$program" >/dev/null ||
    { echo "SKIP: $program is missing (scripts/setup.sh installs slurm-wlm and munge)"; exit 77; }
done
work=$(mktemp -d)
chmod 755 "$work"
stop_daemons() {
  for daemon in slurmd slurmctld munged; do
    [ -s "$work/$daemon.pid" ] && kill "$(cat "$work/$daemon.pid")" 2>/dev/null || true
  done
  sleep 0.2
  rm -rf "$work"
}
trap stop_daemons EXIT
. "$(dirname "$0")/common.sh"

# Ports of our own, away from a cluster this machine may run.
port=$((20000 + $$ % 20000))
host=$(hostname -s)
mkdir -p "$work/state" "$work/spool" "$work/logs"
cat > "$work/slurm.conf" <<CONF
ClusterName=zelvantest
SlurmctldHost=$host(127.0.0.1)
SlurmUser=root
SlurmdUser=root
SlurmctldPort=$port
SlurmdPort=$((port + 1))
AuthType=auth/munge
AuthInfo=socket=$work/munge.socket
CredType=cred/munge
StateSaveLocation=$work/state
SlurmdSpoolDir=$work/spool
SlurmctldPidFile=$work/slurmctld.pid
SlurmdPidFile=$work/slurmd.pid
SlurmctldLogFile=$work/slurmctld.log
SlurmdLogFile=$work/slurmd.log
ProctrackType=proctrack/linuxproc
TaskPlugin=task/none
JobAcctGatherType=jobacct_gather/none
AccountingStorageType=accounting_storage/none
JobCompType=jobcomp/none
SelectType=select/cons_tres
SelectTypeParameters=CR_CPU
SchedulerType=sched/builtin
MpiDefault=none
SwitchType=switch/none
ReturnToService=2
SlurmdParameters=config_overrides
RequeueExit=75
NodeName=$host NodeAddr=127.0.0.1 CPUs=4 State=UNKNOWN
PartitionName=test Nodes=$host Default=YES MaxTime=INFINITE State=UP
CONF
export SLURM_CONF="$work/slurm.conf"
mungekey --create --keyfile="$work/munge.key"
munged --force --key-file="$work/munge.key" --socket="$work/munge.socket" \
  --pid-file="$work/munged.pid" --log-file="$work/munged.log" --seed-file="$work/munged.seed" ||
  fail "munged did not start"
slurmctld -f "$SLURM_CONF" || fail "slurmctld did not start"
slurmd -f "$SLURM_CONF" || fail "slurmd did not start"
node_idle() { [ "$(sinfo -h -o %t 2>/dev/null)" = idle ]; }
wait_for 30 node_idle || fail "the node never became idle: $(tail -n 5 "$work/slurmd.log")"

"$render" keyframes "$work/end.fra" "$work/one" --size 64x48 || fail "one process"
"$render" assemble "$work/one" "$work/one.mkv" --fps 10 --duration 2 --codec ffv1 ||
  fail "the assembly of one process's keyframes"

export REAL_RENDER="$render" FREEZE_MATCH="--frames 3-5" FREEZE_AT=4
export FREEZE_MARKER="$work/frozen"
export ZELVAN_RENDER="$(dirname "$0")/freeze_once.sh" CHUNK=3
count=$("$render" keyframes "$work/end.fra" "$work/farm" --list --size 64x48 | wc -l)
tasks=$(((count + CHUNK - 1) / CHUNK))
job=$(sbatch --parsable --array=0-$((tasks - 1))%2 --output="$work/logs/%A_%a.out" \
  "$source_dir/scripts/farm/slurm-keyframes.sbatch" "$work/end.fra" "$work/farm" --size 64x48)
wait_for 30 test -e "$FREEZE_MARKER" || fail "task 1 never reached keyframe 4"
inode=$(stat -c %i "$work/farm/keyframe-00000003.exr")
victim=$(cat "$FREEZE_MARKER")
kill -TERM "$victim"
kill -CONT "$victim"

# A requeued task waits a while before it may start again: let it start at once.
requeued() { squeue -h -j "${job}_1" -o %r 2>/dev/null | grep -q BeginTime; }
wait_for 30 requeued || fail "task 1 was not requeued: $(cat "$work/logs/${job}_1.out")"
scontrol update jobid="${job}_1" StartTime=now
finished() { [ -z "$(squeue -h -j "$job" 2>/dev/null)" ]; }
wait_for 60 finished || fail "the array did not finish: $(squeue -j "$job")"

scontrol show job "${job}_1" | grep -q "Restarts=1" || fail "task 1 did not run again"
[ "$(stat -c %i "$work/farm/keyframe-00000003.exr")" = "$inode" ] ||
  fail "keyframe 3 was computed again"
diff -r "$work/one" "$work/farm" || fail "the array's files differ from one process's"
"$render" assemble "$work/farm" "$work/farm.mkv" --fps 10 --duration 2 --codec ffv1 ||
  fail "the assembly of the array's keyframes"
cmp "$work/one.mkv" "$work/farm.mkv" || fail "the videos differ"
echo "PASS"
