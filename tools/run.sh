#!/usr/bin/env bash
# Builds Kalvenor and starts it on the user's display.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build="$root/build"
"$root/tools/build.sh" "$build" -DKALVENOR_BUILD_TESTS=OFF -DKALVENOR_BUILD_BENCH=OFF
exec "$build/kalvenor" "$@"
