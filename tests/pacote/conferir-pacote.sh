#!/usr/bin/env bash
# Builds the Debian package into a folder of its own and checks it: the files a workstation
# needs, dependencies computed from the binaries (the engine's libraries included), no lintian
# error. Exit 77 (skipped) without lintian, except under CI.
set -euo pipefail
BUILD=$1
SAIDA=$(mktemp -d)
trap 'rm -rf "$SAIDA"' EXIT
if ! command -v lintian >/dev/null; then
  [ "${CI:-}" = true ] && { echo "lintian missing" >&2; exit 1; }
  echo "lintian missing: skipped"; exit 77
fi
cpack -G DEB --config "$BUILD/CPackConfig.cmake" -B "$SAIDA" >/dev/null
PACOTE=$(ls "$SAIDA"/orbanta-atualizacao_*_amd64.deb)
CONTEUDO=$(dpkg-deb -c "$PACOTE")
for f in ./usr/lib/orbanta-atualizacao/OrbantaAtualizacao ./usr/bin/orbanta-atualizacao ./usr/bin/orbanta-diagnostico \
         ./usr/share/applications/orbanta-atualizacao.desktop \
         ./usr/share/icons/hicolor/scalable/apps/orbanta-atualizacao.svg \
         ./usr/share/fontconfig/conf.avail/61-orbanta-fontes.conf ./etc/orbanta-atualizacao.conf; do
  grep -qF " $f" <<<"$CONTEUDO" || { echo "missing from the package: $f" >&2; exit 1; }
done
DEPENDE=$(dpkg-deb -f "$PACOTE" Depends)
for d in libc6 libcurl4 libzip4 libx11-6 libcairo2 librsvg2-2 librlottie0-1 fonts-open-sans; do
  grep -q "\b$d\b" <<<"$DEPENDE" || { echo "dependency $d missing: $DEPENDE" >&2; exit 1; }
done
dpkg-deb --ctrl-tarfile "$PACOTE" | tar -xO ./conffiles | grep -qx /etc/orbanta-atualizacao.conf
lintian --fail-on error "$PACOTE"
