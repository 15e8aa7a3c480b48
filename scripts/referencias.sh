#!/usr/bin/env bash
# Rewrites the reference sheets in tests/referencias/ from this build of orbanta-diagnostico:
# the gallery, the controls and the icons, drawn as the test FolhaDeReferencia draws them (no
# display, the engine started from the tool's own resources). Run it only when a visual change
# is meant, look at the new pictures, and commit them with the change that caused it.
#   BUILD  the build folder (default build)
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD=${BUILD:-build}
ALVOS=orbanta-diagnostico BUILD="$BUILD" bash scripts/compilar.sh
partida=$(mktemp -d)
trap 'rm -rf "$partida"' EXIT
mkdir -p tests/referencias
for folha in galeria controles icones; do
  env -u DISPLAY ProgramData="$partida" "$BUILD/orbanta-diagnostico" "$folha" "tests/referencias/$folha.png"
done
