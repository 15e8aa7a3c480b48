#!/usr/bin/env bash
# Builds the Debian package build/orbanta-atualizacao_VERSAO_amd64.deb (CPack's Debian
# generator; dependencies computed from the binaries) and checks it with lintian when lintian
# is installed. Install it with: sudo apt-get install ./build/orbanta-atualizacao_*.deb
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/dependencias.sh testes
bash scripts/compilar.sh
BUILD=$(cd "${BUILD:-build}" && pwd)
(cd "$BUILD" && cpack -G DEB >/dev/null)
PACOTE=$(ls -t "$BUILD"/orbanta-atualizacao_*_amd64.deb | head -n1)
echo "pacote: $PACOTE"
dpkg-deb -f "$PACOTE" Depends
if command -v lintian >/dev/null; then
  # Errors fail the build; warnings are shown for a person to judge.
  lintian --fail-on error "$PACOTE"
fi
