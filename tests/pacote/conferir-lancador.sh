#!/usr/bin/env bash
# The package's launcher: it reads only NAME=value lines of ORBANTA_* settings from its file
# (never running it), lets the environment win, and starts a copy of the updater placed in
# the programs folder.
set -euo pipefail
LANCADOR=$1
T=$(mktemp -d)
trap 'rm -rf "$T"' EXIT
mkdir -p "$T/programas com espaço"
# Stands in for the installed updater: reports where it runs from and what it was given.
cat >"$T/atualizador" <<'FALSO'
#!/bin/sh
echo "pasta=$(dirname "$0")"
echo "url=$ORBANTA_VERSOES_URL"
echo "espera=${ORBANTA_ESPERA_FECHAR:-}"
echo "outra=${OUTRA:-}"
echo "proxy=${http_proxy:-}|${https_proxy:-}|${no_proxy:-}|${ftp_proxy:-}"
FALSO
chmod +x "$T/atualizador"
cat >"$T/conf" <<CONF
# comment
ORBANTA_PASTA_PROGRAMAS=$T/programas com espaço
ORBANTA_VERSOES_URL=http://servico/\$(touch $T/executou)
ORBANTA_ESPERA_FECHAR=5
OUTRA=nao
http_proxy=http://proxy.loja:3128
https_proxy=http://proxy.loja:3129
no_proxy=localhost,.loja
ftp_proxy=nao
touch $T/executou-linha
CONF
falhou() { echo "$1" >&2; exit 1; }
SAIDA=$(env -u ORBANTA_PASTA_PROGRAMAS -u http_proxy -u no_proxy -u ftp_proxy ORBANTA_ESPERA_FECHAR=9 \
  https_proxy=http://do-usuario:8080 ORBANTA_CONFIGURACAO="$T/conf" ORBANTA_ATUALIZADOR_INSTALADO="$T/atualizador" \
  sh "$LANCADOR")
grep -qxF "pasta=$T/programas com espaço" <<<"$SAIDA" || falhou "not started from the folder: $SAIDA"
grep -qxF "url=http://servico/\$(touch $T/executou)" <<<"$SAIDA" || falhou "value changed: $SAIDA"
grep -qx "espera=9" <<<"$SAIDA" || falhou "the environment must win: $SAIDA"
grep -qx "outra=" <<<"$SAIDA" || falhou "only ORBANTA_ settings are read: $SAIDA"
grep -qxF "proxy=http://proxy.loja:3128|http://do-usuario:8080|localhost,.loja|" <<<"$SAIDA" ||
  falhou "the proxy variables (and only those three) are read, the environment winning: $SAIDA"
[ ! -e "$T/executou" ] && [ ! -e "$T/executou-linha" ] || falhou "the settings file was run"
cmp -s "$T/atualizador" "$T/programas com espaço/OrbantaAtualizacao" || falhou "copy differs"
# A folder given as argument wins; a missing folder is an error, not a start elsewhere.
if env ORBANTA_CONFIGURACAO="$T/conf" ORBANTA_ATUALIZADOR_INSTALADO="$T/atualizador" sh "$LANCADOR" "$T/nao-existe" \
  2>/dev/null; then falhou "started for a missing folder"; fi
echo ok
