#!/usr/bin/env bash
# Installs the dependencies, builds, and runs every test under a virtual X display.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/dependencias.sh
bash scripts/compilar.sh
# The core cross-built for Windows; its tests run under Wine, in a prefix of their own.
bash scripts/compilar-windows.sh
BUILD=${BUILD:-build}
BUILD_WINDOWS=${BUILD_WINDOWS:-build-windows}
source scripts/prefixo-wine.sh
xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp" \
  ctest --test-dir "$BUILD" --output-on-failure -j "${JOBS:-2}" "$@"
(
  unset WINEPREFIX
  BUILD=$BUILD_WINDOWS
  source scripts/prefixo-wine.sh
  xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp" \
    ctest --test-dir "$BUILD_WINDOWS" --output-on-failure -j "${JOBS:-2}" "$@"
)
