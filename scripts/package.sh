#!/usr/bin/env bash
# Builds the program and makes its Debian package (into dist/, or the folder given).
#   scripts/package.sh [OUT_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
scripts/build.sh
out=$(mkdir -p "${1:-dist}" && cd "${1:-dist}" && pwd)
(cd build && cpack -G DEB -B "$out")
rm -rf "$out/_CPack_Packages"
ls -1 "$out"/*.deb
