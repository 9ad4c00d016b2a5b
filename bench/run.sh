#!/usr/bin/env bash
# Builds and runs the benchmarks; the last lines are "figure <name> <value> <unit>".
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
scripts/build.sh bench_m412
# The watcher and profile-switch figures need an X display: without one, a private Xvfb.
if [ -z "${DISPLAY:-}" ] && command -v xvfb-run >/dev/null 2>&1; then
  exec xvfb-run -a -s "-noreset -screen 0 1280x800x24" build/bench_m412 "$@"
fi
build/bench_m412 "$@"
