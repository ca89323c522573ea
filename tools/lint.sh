#!/usr/bin/env bash
# Checks the sources against the pinned .clang-format and the XML resources for well-formedness.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"

missing=()
command -v clang-format-14 >/dev/null || command -v clang-format >/dev/null || missing+=(clang-format-14)
command -v xmllint >/dev/null || missing+=(libxml2-utils)
if [ ${#missing[@]} -gt 0 ]; then
    as_root=(); [ "$(id -u)" -eq 0 ] || as_root=(sudo)
    "${as_root[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
format=$(command -v clang-format-14 || command -v clang-format)

git ls-files '*.cpp' '*.h' | xargs "$format" --dry-run --Werror
git ls-files '*.xml' '*.ui' '*.qrc' '*.ts' | xargs xmllint --noout
echo "lint: clean"
