#!/usr/bin/env bash
# The delta benchmark's real pair, built here: orbanta-diagnostico.exe for i686 (the updater's
# own platform) from two states of this repository, then bench_Delta on the pair as built and
# stripped (as a publisher ships it). Without revisions the pair is HEAD and HEAD with one
# line of the program's main function changed, the size of fix a small release carries; with
# two revisions, those two commits.
#   bash bench/delta-par-real.sh [REV_VELHO REV_NOVO]
# Needs the Linux build's bench_Delta (BUILD, default build) and the Windows cross-build's
# tools (scripts/dependencias.sh's test set). Both builds go to a temporary folder.
set -euo pipefail
cd "$(dirname "$0")/.."
RAIZ=$(pwd)
BENCH=$RAIZ/${BUILD:-build}/bench/bench_Delta
if [ ! -x "$BENCH" ]; then
  echo "erro: $BENCH não existe (ALVOS=bench_Delta bash scripts/compilar.sh)" >&2
  exit 1
fi
if [ $# -ne 0 ] && [ $# -ne 2 ]; then
  echo "uso: bash bench/delta-par-real.sh [REV_VELHO REV_NOVO]" >&2
  exit 2
fi

TMP=$(mktemp -d)
ARVORE=$TMP/arvore
trap 'git -C "$RAIZ" worktree remove --force "$ARVORE" >/dev/null 2>&1 || true; rm -rf "$TMP"' EXIT
git -C "$RAIZ" worktree add --detach -q "$ARVORE" "${1:-HEAD}"

# One build folder for both states: the second build recompiles only what changed, as a
# publisher's build of the next release would.
construir() {
  if ! (cd "$ARVORE" && ARQ=i686 BUILD_WINDOWS="$TMP/build" ALVOS=orbanta-diagnostico \
    bash scripts/compilar-windows.sh) >"$TMP/compilacao.log" 2>&1; then
    tail -n 40 "$TMP/compilacao.log" >&2
    exit 1
  fi
  cp "$TMP/build/orbanta-diagnostico.exe" "$TMP/$1.exe"
  i686-w64-mingw32-strip -o "$TMP/$1-sem-simbolos.exe" "$TMP/$1.exe"
}

construir velho
if [ $# -eq 2 ]; then
  git -C "$ARVORE" checkout -q --detach "$2"
else
  principal=$ARVORE/ferramentas/diagnostico/Principal.cpp
  linha='if (argc < 2) return Uso();'
  if ! grep -qF "$linha" "$principal"; then
    echo "erro: a linha a mudar não está mais em $principal; dê duas revisões" >&2
    exit 1
  fi
  sed -i "s/if (argc < 2) return Uso();/if (argc < 2 || argv[1][0] == '\\\\0') return Uso();/" "$principal"
fi
construir novo

# The timed application of the synthetic delta runs once, with the stripped pair.
echo "=== par real, sem símbolos"
ORBANTA_DELTA_VELHO=$TMP/velho-sem-simbolos.exe ORBANTA_DELTA_NOVO=$TMP/novo-sem-simbolos.exe "$BENCH"
echo "=== par real, como compilado"
ORBANTA_DELTA_VELHO=$TMP/velho.exe ORBANTA_DELTA_NOVO=$TMP/novo.exe "$BENCH" --benchmark_filter='^$'
