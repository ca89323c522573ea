#!/usr/bin/env bash
# A one-node Slurm cluster on this machine, for tests of the job-array script:
#   slurm.sh start DIR        munged, slurmctld and slurmd with their state in DIR; the tests
#                             pass SLURM_CONF=DIR/slurm.conf to sbatch, squeue and scancel
#   slurm.sh stop DIR         ends them and removes DIR
# Needs root; the node is this host with 2 CPUs, whatever it has, reached at 127.0.0.1 so that the
# host's name need not resolve. Ends with 77 when this machine cannot run slurmd at all (no cgroup
# file system, as in a bare chroot).
set -euo pipefail

command=$1 dir=$2
# shellcheck source=freeport.sh
source "$(dirname "$0")/freeport.sh"

start() {
    local port host
    port=$(free_port)
    host=$(hostname)
    if ! mountpoint -q /sys/fs/cgroup; then
        echo "slurmd needs the cgroup file system, and /sys/fs/cgroup is not mounted" >&2
        return 77
    fi
    mkdir -p "$dir/state" "$dir/spool"
    munged --force --socket="$dir/munge.socket" --key-file=/etc/munge/munge.key \
        --pid-file="$dir/munged.pid" --log-file="$dir/munged.log" --seed-file="$dir/munge.seed"
    cat >"$dir/slurm.conf" <<CONFIG
ClusterName=kalvenortest
SlurmctldHost=$host(127.0.0.1)
AuthType=auth/munge
AuthInfo=socket=$dir/munge.socket
CredType=cred/munge
SlurmUser=root
SlurmdUser=root
SlurmctldPort=$port
SlurmdPort=$((port + 1))
StateSaveLocation=$dir/state
SlurmdSpoolDir=$dir/spool
SlurmctldPidFile=$dir/slurmctld.pid
SlurmdPidFile=$dir/slurmd.pid
SlurmctldLogFile=$dir/slurmctld.log
SlurmdLogFile=$dir/slurmd.log
ProctrackType=proctrack/linuxproc
TaskPlugin=task/none
SelectType=select/cons_tres
SelectTypeParameters=CR_Core
JobAcctGatherType=jobacct_gather/none
AccountingStorageType=accounting_storage/none
MpiDefault=none
ReturnToService=2
KillWait=10
SlurmdParameters=config_overrides
SchedulerType=sched/builtin
NodeName=$host NodeAddr=127.0.0.1 CPUs=2 State=UNKNOWN
PartitionName=test Nodes=$host Default=YES MaxTime=INFINITE State=UP
CONFIG
    export SLURM_CONF="$dir/slurm.conf"
    if ! slurmctld -f "$SLURM_CONF" || ! slurmd -N "$host" -f "$SLURM_CONF"; then
        tail -n 5 "$dir"/slurm*.log >&2
        return 1
    fi
    for _ in $(seq 100); do
        if sinfo -h -o %t 2>/dev/null | grep -q idle; then
            return 0
        fi
        sleep 0.2
    done
    echo "slurmd did not come up" >&2
    tail -n 5 "$dir"/*.log >&2
    return 1
}

stop() {
    for daemon in slurmd slurmctld munged; do
        if [ -f "$dir/$daemon.pid" ]; then
            kill "$(cat "$dir/$daemon.pid")" 2>/dev/null || true
        fi
    done
    rm -rf "$dir"
}

"$command" "${@:3}"
