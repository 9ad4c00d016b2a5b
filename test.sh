#!/usr/bin/env bash
# Installs what is missing, checks the format, builds with warnings as errors, and runs every
# test (failing tests print their output; the layering test holds every #include to its table).
set -euo pipefail
cd "$(dirname "$0")"
scripts/deps.sh
scripts/check-format.sh
M412_WERROR=ON scripts/build.sh
cd build
# Window tests draw offscreen; the X11 tests (typing, key states, repeat) get their own Xvfb
# display, started with -noreset so keyboard settings survive between clients.
export QT_QPA_PLATFORM=offscreen
if command -v xvfb-run >/dev/null 2>&1; then
  xvfb-run -a -s "-noreset -screen 0 1280x800x24" ctest --output-on-failure -j"$(nproc)" "$@"
else
  ctest --output-on-failure -j"$(nproc)" "$@"
fi
