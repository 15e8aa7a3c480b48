#!/usr/bin/env bash
# Configures and builds everything (updater, tools, tests, benchmarks) into ${BUILD:-build}.
#   CMAKE_OPCOES  extra options for the first configuration (e.g. -DORBANTA_SANITIZAR=endereco)
#   ALVOS         build only these targets (e.g. "testes")
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD=${BUILD:-build}
if [ ! -f "$BUILD/build.ninja" ]; then
  # shellcheck disable=SC2086  # the options are words on purpose
  cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo ${CMAKE_OPCOES:-} >/dev/null
fi
# shellcheck disable=SC2086
cmake --build "$BUILD" -j "${JOBS:-2}" ${ALVOS:+--target $ALVOS}
