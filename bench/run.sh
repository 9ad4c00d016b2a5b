#!/usr/bin/env bash
# Builds and runs the benchmarks; the last lines are "figure <name> <value> <unit>".
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
scripts/build.sh bench_m412
build/bench_m412 "$@"
