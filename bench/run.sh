#!/usr/bin/env bash
# Builds and runs the benchmarks; the benchmark binary's last lines are
# "figure <name> <value> <unit>". Ends with a table of every figure beside its target from
# bench/targets.txt, also written as Markdown to build/figures.md.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
scripts/build.sh bench_m412
output=$(mktemp)
trap 'rm -f "$output"' EXIT
# The watcher and profile-switch figures need an X display: without one, a private Xvfb.
runner=()
if [ -z "${DISPLAY:-}" ] && command -v xvfb-run >/dev/null 2>&1; then
  runner=(xvfb-run -a -s "-noreset -screen 0 1280x800x24")
fi
# A failed run still gets its table: what it did not produce shows as missing.
status=0
"${runner[@]}" build/bench_m412 "$@" | tee "$output" || status=$?
bench/figures.sh bench/targets.txt "$output" build/figures.md
exit "$status"
