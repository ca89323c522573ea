#!/usr/bin/env bash
# Builds the Debian package: a release build without tests or benchmarks in build-package/, then
# cpack, which writes build-package/kalvenor_VERSION_ARCH.deb.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build="$root/build-package"
"$root/tools/build.sh" "$build" -DCMAKE_BUILD_TYPE=Release -DKALVENOR_BUILD_TESTS=OFF \
    -DKALVENOR_BUILD_BENCH=OFF -DKALVENOR_BUILD_TOOLS=OFF
(cd "$build" && cpack -G DEB)
ls "$build"/kalvenor_*.deb
