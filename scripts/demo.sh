#!/usr/bin/env bash
# Builds and runs the updater's job against the bundled sample folder.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/dependencias.sh
bash scripts/compilar.sh
BUILD=${BUILD:-build}
# FIXME: until the update run exists, the demo shows what the version reader finds in the
# sample folder.
AMOSTRA="$BUILD/amostra"
if [ -x "$BUILD/orbanta-gerar-amostra" ]; then
  "$BUILD/orbanta-gerar-amostra" "$AMOSTRA"
  "$BUILD/orbanta-diagnostico" versao "$AMOSTRA"/*.exe
else
  echo "a pasta de amostra ainda não é gerada por este build" >&2
fi
