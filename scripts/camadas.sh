#!/usr/bin/env bash
# Checks that each layer of the updater includes only what its layer may use (see the layer
# table in the README): our own headers of the layers below it, and third-party headers only
# in the layer that wraps them. Lists every include that breaks a rule and exits 1 if any does.
#   bash scripts/camadas.sh [RAIZ]   RAIZ defaults to the repository holding this script
# The tools (ferramentas/), tests, benchmarks and fuzzing harnesses are not layers of the
# program: they write their fixtures with the libraries directly, on purpose, so that a fault
# of our wrapper cannot hide in the fixture too.
set -euo pipefail
RAIZ=${1:-$(cd "$(dirname "$0")/.." && pwd)}
cd "$RAIZ"

# Our headers each layer may include, as path prefixes from the repository root. A header of
# the layer's own folder included by name alone ("Foo.h") is always allowed.
declare -A NOSSOS=(
  [plataforma]="plataforma/ motor/skmotor.h"
  # The download component posts its events through the event loop, which is the only part of
  # the window system it needs; nothing of forms, controls or drawing.
  [atualizacao]="atualizacao/ plataforma/janelas/Componente.h plataforma/janelas/LacoEventos.h plataforma/[^/]*$"
  [partida]="partida/ plataforma/"
  [motor]="motor/"
  [app]="app/ atualizacao/ partida/ controles/ plataforma/"
)
# The control library's rooms, lowest first: each uses plataforma/ and the rooms below it, never
# one above it (the drawing of their order is in the README). A file of controles/ outside
# every room escapes this order, so it is refused too.
SALAS=(desenho base animacao lista simples)
abaixo="plataforma/"
for sala in "${SALAS[@]}"; do
  abaixo="controles/$sala/ $abaixo"
  NOSSOS[controles/$sala]=$abaixo
done
# Third-party headers (angle brackets) and where they may appear. Outside plataforma/ and
# motor/ only the C++ standard library is allowed.
SO_PLATAFORMA='^(X11/|curl/|zip\.h|zipconf\.h|zlib\.h|zstd\.h|sqlite3\.h|openssl/|sodium|linux/|sys/)'
SO_MOTOR='^(cairo|pango|librsvg|rlottie|gdk-pixbuf|glib|gio|fontconfig|ft2build|freetype)'
PADRAO_CPP='^([a-z_]+|cxxabi\.h)$'

falhas=0
recusar() {
  echo "$1:$2: não pode incluir $3 ($4)"
  falhas=1
}

if [ -d controles ]; then
  while IFS= read -r -d '' arquivo; do
    sala=${arquivo#controles/}
    sala=${sala%%/*}
    if [[ $arquivo != controles/*/* ]] || [ -z "${NOSSOS[controles/$sala]+x}" ]; then
      echo "$arquivo: fora das salas de controles/ (${SALAS[*]})"
      falhas=1
    fi
  done < <(find controles -type f \( -name '*.cpp' -o -name '*.h' -o -name '*.c' \) -print0)
fi

for camada in "${!NOSSOS[@]}"; do
  [ -d "$camada" ] || continue
  read -r -a permitidos <<<"${NOSSOS[$camada]}"
  while IFS= read -r -d '' arquivo; do
    numero=0
    while IFS= read -r linha; do
      numero=$((numero + 1))
      [[ $linha =~ ^[[:space:]]*#[[:space:]]*include[[:space:]]*([\"\<])([^\"\>]+)[\"\>] ]] || continue
      delimitador=${BASH_REMATCH[1]} nome=${BASH_REMATCH[2]}
      if [ "$delimitador" = '"' ]; then
        [[ $nome == */* ]] || continue
        ok=0
        for p in "${permitidos[@]}"; do
          if [[ $p == */ && $nome == "$p"* ]] || [[ $p != */ && $nome =~ ^$p ]]; then ok=1; fi
        done
        if [ $ok -eq 0 ]; then recusar "$arquivo" "$numero" "\"$nome\"" "$camada/ usa só ${NOSSOS[$camada]}"; fi
      else
        case "$camada" in
          plataforma) proibido=$SO_MOTOR motivo="só motor/ inclui a biblioteca gráfica" ;;
          motor) proibido=$SO_PLATAFORMA motivo="só plataforma/ inclui o sistema" ;;
          *) proibido='' motivo="fora de plataforma/ e motor/, só a biblioteca padrão" ;;
        esac
        if [ -n "$proibido" ]; then
          if [[ $nome =~ $proibido ]]; then recusar "$arquivo" "$numero" "<$nome>" "$motivo"; fi
        elif ! [[ $nome =~ $PADRAO_CPP ]]; then
          recusar "$arquivo" "$numero" "<$nome>" "$motivo"
        fi
      fi
    done <"$arquivo"
  done < <(find "$camada" -type f \( -name '*.cpp' -o -name '*.h' -o -name '*.c' \) -print0)
done
exit $falhas
