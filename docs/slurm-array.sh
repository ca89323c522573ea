#!/bin/bash
# Converts the media of a folder on a Slurm cluster, as a job array of N tasks: task K converts
# share K of N of the files (kalvenor --shard K/N), chosen by a hash of each file's path, so that
# every file is converted by exactly one task however the folder lists its files. Every node
# needs Kalvenor and ffmpeg installed and the source and output folders at the same paths.
#
#   sbatch --array=0-7 slurm-array.sh 8 /shared/media /shared/converted MATROSKA
#
# The array's size (here 0-7) and the first argument (8) must agree. A task that is cancelled,
# or fails with its node, removes what it had not finished; submitting the array again (or only
# the task: sbatch --array=3 ...) converts what is missing and skips the results already there.
#SBATCH --job-name=kalvenor
#SBATCH --cpus-per-task=2
#SBATCH --output=kalvenor-%A_%a.log
set -euo pipefail

if [ $# -lt 4 ] || [ -z "${SLURM_ARRAY_TASK_ID:-}" ]; then
    echo "usage: sbatch --array=0-(N-1) $0 N SOURCE_FOLDER OUTPUT_FOLDER FORMAT [OPTIONS...]" >&2
    exit 2
fi
shares=$1 source=$2 output=$3 format=$4
shift 4

exec kalvenor --convert --recursive --format "$format" --output "$output" --on-exists skip \
    --jobs "${SLURM_CPUS_PER_TASK:-1}" --shard "$SLURM_ARRAY_TASK_ID/$shares" "$@" "$source"
