#!/usr/bin/env bash
# Configures (once) and builds the project in build/ with Ninja. With M412_WERROR=ON (as
# ./test.sh and CI set it) compiler warnings are errors; a plain build only reports them.
set -euo pipefail
cd "$(dirname "$0")/.."
configure=(-G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo)
if [ -n "${M412_WERROR:-}" ]; then
  configure+=(-DCMAKE_COMPILE_WARNING_AS_ERROR="$M412_WERROR")
fi
if [ ! -f build/build.ninja ] ||
   { [ -n "${M412_WERROR:-}" ] &&
     ! grep -qx "CMAKE_COMPILE_WARNING_AS_ERROR:BOOL=$M412_WERROR" build/CMakeCache.txt; }; then
  cmake -S . -B build "${configure[@]}" >/dev/null
fi
cmake --build build -- -j"$(nproc)" "$@"
