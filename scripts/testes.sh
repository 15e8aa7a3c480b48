#!/usr/bin/env bash
# Installs the dependencies, builds, and runs every test under a virtual X display.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/dependencias.sh
bash scripts/compilar.sh
source scripts/prefixo-wine.sh
BUILD=${BUILD:-build}
xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp" \
  ctest --test-dir "$BUILD" --output-on-failure -j "${JOBS:-2}" "$@"
