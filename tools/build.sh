#!/usr/bin/env bash
# Configures and builds Kalvenor out of tree. Usage: tools/build.sh <build-dir> [cmake options...]
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=$1
shift
"$root/tools/install-deps.sh"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
# KALVENOR_JOBS limits the jobs on a machine shared with other builds.
cmake --build "$build" --parallel "${KALVENOR_JOBS:-$(nproc)}"
