#!/usr/bin/env bash
# Installs what is missing, builds, and starts the program with a simulated keyboard.
# Extra arguments are passed on. Without a display the program runs under Xvfb and saves
# screenshots instead of showing a window.
set -euo pipefail
cd "$(dirname "$0")"
scripts/deps.sh
scripts/build.sh
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec build/vextrion-m412 --sim "$@"
fi
shots=$(mktemp -d /tmp/vextrion-m412-shots.XXXXXX)
echo "No display: running under Xvfb and saving screenshots."
xvfb-run -a -s "-screen 0 1280x800x24" build/vextrion-m412 --sim --shots "$shots" "$@"
echo "Screenshots: $shots"
ls -1 "$shots"
