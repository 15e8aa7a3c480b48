#!/usr/bin/env bash
# Configures and builds everything (updater, tools, tests, benchmarks) into ${BUILD:-build}.
#   CMAKE_OPCOES  extra options for the first configuration (e.g. -DORBANTA_SANITIZAR=endereco)
#   ALVOS         build only these targets (e.g. "testes")
#   SEM_TESTES=1  a new build folder leaves out the tests and benchmarks (the demo: their
#                 libraries and the mingw-w64 compilers need not be installed). Without it, a
#                 folder configured that way gets its tests back.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD=${BUILD:-build}
if [ ! -f "$BUILD/build.ninja" ]; then
  testes=ON
  [ -n "${SEM_TESTES:-}" ] && testes=OFF
  # shellcheck disable=SC2086  # the options are words on purpose
  cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORBANTA_TESTES:BOOL=$testes \
    ${CMAKE_OPCOES:-} >/dev/null
elif [ -z "${SEM_TESTES:-}" ] && grep -qx 'ORBANTA_TESTES:BOOL=OFF' "$BUILD/CMakeCache.txt"; then
  cmake -S . -B "$BUILD" -DORBANTA_TESTES:BOOL=ON >/dev/null
fi
# shellcheck disable=SC2086
cmake --build "$BUILD" -j "${JOBS:-2}" ${ALVOS:+--target $ALVOS}
