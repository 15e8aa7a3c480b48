#!/usr/bin/env bash
# Fetches nanosvg's SVG parser (nanosvg.h, plain C, zlib licence) once, from Debian's source of
# libsdl2-image, which carries it at the top of its tree, into a cache outside the clone: the
# engine's SVG back-end for Windows parses with it (librsvg, in Rust, cannot be cross-built).
# Our fixes to it (scripts/nanosvg.patch) are applied on the way. The header is never committed.
# Prints the folder holding nanosvg.h on its last line.
#   bash scripts/nanosvg.sh
set -euo pipefail
PACOTE=libsdl2-image
CORRECOES=$(cd "$(dirname "$0")" && pwd)/nanosvg.patch

raiz_do_cache() {
  local d
  for d in "${ORBANTA_CACHE:-/var/cache/orbanta}" "${XDG_CACHE_HOME:-$HOME/.cache}/orbanta"; do
    if mkdir -p "$d/nanosvg" 2>/dev/null && [ -w "$d/nanosvg" ]; then
      echo "$d/nanosvg"
      return
    fi
  done
  echo "erro: nenhuma pasta de cache gravável" >&2
  exit 1
}
CACHE=$(raiz_do_cache)

# One folder per source version (read from the .dsc name without downloading anything) and
# version of our fixes.
DSC=$(apt-get source --print-uris -qq "$PACOTE" | awk '$2 ~ /\.dsc$/ {print $2}')
if [ -z "$DSC" ]; then
  echo "erro: apt-get source não conhece $PACOTE (falta uma entrada deb-src?)" >&2
  exit 1
fi
PASTA=$CACHE/${DSC%.dsc}-$(sha256sum "$CORRECOES" | cut -c1-12)
if [ ! -f "$PASTA/nanosvg.h" ]; then
  OBRA=$(mktemp -d "$CACHE/obra.XXXXXX")
  trap 'rm -rf "$OBRA"' EXIT
  (cd "$OBRA" && apt-get source -qq "$PACOTE" >/dev/null 2>&1) ||
    { echo "erro: apt-get source $PACOTE falhou" >&2; exit 1; }
  fonte=$(find "$OBRA" -mindepth 2 -maxdepth 2 -name nanosvg.h | head -n1)
  [ -n "$fonte" ] || { echo "erro: $PACOTE não traz nanosvg.h" >&2; exit 1; }
  mkdir "$OBRA/pronto"
  cp "$fonte" "$OBRA/pronto/nanosvg.h"
  patch -s -p1 -d "$OBRA/pronto" <"$CORRECOES" ||
    { echo "erro: scripts/nanosvg.patch não se aplica a $DSC" >&2; exit 1; }
  # Another build may have finished first: either copy is the same file.
  mv -T "$OBRA/pronto" "$PASTA" 2>/dev/null || [ -f "$PASTA/nanosvg.h" ]
fi
echo "$PASTA"
