#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test (failing tests print their output).
set -euo pipefail
cd "$(dirname "$0")"
scripts/deps.sh
scripts/build.sh
cd build
# Window tests draw offscreen; the X11 tests (typing, key states, repeat) get their own Xvfb
# display, started with -noreset so keyboard settings survive between clients.
export QT_QPA_PLATFORM=offscreen
if command -v xvfb-run >/dev/null 2>&1; then
  xvfb-run -a -s "-noreset -screen 0 1280x800x24" ctest --output-on-failure -j"$(nproc)" "$@"
else
  ctest --output-on-failure -j"$(nproc)" "$@"
fi
