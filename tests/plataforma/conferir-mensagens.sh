#!/usr/bin/env bash
# The registry of message ids refuses a number used twice and an id left out of its check, and
# no file of the program defines a message id outside it. Each fault is planted in a copy of the
# registry, which must then be refused; the registry itself must be accepted.
# The compiler refuses an id missing from the registry's switch, and two ids of one value both in
# it; an id whose value another one already has passes the switch unlisted (the compiler's check
# of a switch over an enum goes by value), so the values are also read from the text here.
#   bash conferir-mensagens.sh RAIZ_DO_REPOSITORIO COMPILADOR_CXX
set -euo pipefail
raiz=$1
compilador=$2
registro=plataforma/janelas/Mensagens.h
copia=$(mktemp -d)
trap 'rm -rf "$copia"' EXIT
mkdir -p "$copia/plataforma/janelas"

# The values given to more than one id in the registry's file $1, in decimal.
valores_repetidos() {
  grep -oE '^\s+(mg|CM_)[A-Za-z0-9_]+ = 0[xX][0-9A-Fa-f]+' "$1" | while read -r _ _ valor; do printf '%d\n' "$valor"; done |
    sort | uniq -d
}

# Checks the copy of the registry (its other includes come from the repository); what refused
# it goes to $copia/saida.
confere() {
  "$compilador" -std=c++20 -fsyntax-only -x c++ -I"$copia" -I"$raiz" "$copia/$registro" >"$copia/saida" 2>&1 || return 1
  local repetidos
  repetidos=$(valores_repetidos "$copia/$registro")
  [ -z "$repetidos" ] && return 0
  echo "values used twice: $repetidos" >"$copia/saida"
  return 1
}

falhas=0
cp "$raiz/$registro" "$copia/$registro"
if ! confere; then
  echo "o registro foi recusado:"
  cat "$copia/saida"
  falhas=1
fi

# id plantado depois de CM_AJUSTARPAINEL | também no switch (s/n) | o que a recusa deve dizer
casos=(
  'CM_ESQUECIDA = 0xB3F0,|n|not handled in switch'
  'CM_REPETIDA = 0xB385,|s|duplicate case value'
  'CM_REPETIDA = 0x000F,|s|duplicate case value'
  'CM_REPETIDA = 0xB385,|n|values used twice: 45957'
  'CM_REPETIDA = 0x0bf1,  // a private number written in lower case|n|values used twice: 3057'
  'CM_REPETIDA = 0x0400,|n|values used twice: 1024'
)
for caso in "${casos[@]}"; do
  IFS='|' read -r linha no_switch esperado <<<"$caso"
  nome=${linha%% *}
  linha=$linha nome=$nome no_switch=$no_switch awk '
    { print }
    /^  CM_AJUSTARPAINEL = / { print "  " ENVIRON["linha"] }
    /^    case CM_AJUSTARPAINEL:/ && ENVIRON["no_switch"] == "s" { print "    case " ENVIRON["nome"] ":" }
  ' "$raiz/$registro" >"$copia/$registro"
  if ! grep -qF "$linha" "$copia/$registro"; then
    echo "não foi possível plantar '$linha' no registro"
    falhas=1
  elif confere; then
    echo "o registro aceitou '$linha'"
    falhas=1
  elif ! grep -q "$esperado" "$copia/saida"; then
    echo "'$linha' foi recusada sem '$esperado':"
    cat "$copia/saida"
    falhas=1
  fi
done

# An id given a number anywhere else in the program escapes the registry.
cd "$raiz"
if fora=$(grep -rnE --include='*.h' --include='*.cpp' '\b(CM_[A-Z0-9_]+|mg[A-Z][A-Za-z0-9]*)\s*=\s*(0[xX][0-9A-Fa-f]+|[0-9]+)\b' \
  app atualizacao controles partida plataforma | grep -v "^$registro:"); then
  echo "ids de mensagem definidos fora de $registro:"
  echo "$fora"
  falhas=1
fi
exit $falhas
