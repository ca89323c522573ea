#!/usr/bin/env bash
# Builds the Debian package: a release build without tests or benchmarks in build-package/, then
# cpack, which writes build-package/kalvenor_VERSION_ARCH.deb, and lintian's check of it (an
# error fails the step).
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build="$root/build-package"
"$root/tools/build.sh" "$build" -DCMAKE_BUILD_TYPE=Release -DKALVENOR_BUILD_TESTS=OFF \
    -DKALVENOR_BUILD_BENCH=OFF -DKALVENOR_BUILD_TOOLS=OFF
rm -f "$build"/kalvenor_*.deb
(cd "$build" && cpack -G DEB)
package=$(ls "$build"/kalvenor_*.deb)
lintian --fail-on error --tag-display-limit 0 "$package"
echo "$package"
