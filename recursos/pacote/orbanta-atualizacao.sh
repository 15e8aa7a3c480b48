#!/bin/sh
# Starts the updater in the programs folder chosen for this machine. The updater works on the
# folder its own executable lies in, so the installed copy is put there first (again whenever
# the package brought a newer one) and started from there.
#
#   orbanta-atualizacao [PASTA]
#
# The folder comes from the argument, else from ORBANTA_PASTA_PROGRAMAS in the environment,
# else from /etc/orbanta-atualizacao.conf. The other ORBANTA_* settings of that file, and the
# network's proxy (http_proxy, https_proxy, no_proxy), apply unless the environment already
# sets them.
set -eu

CONFIGURACAO=${ORBANTA_CONFIGURACAO:-/etc/orbanta-atualizacao.conf}
INSTALADO=${ORBANTA_ATUALIZADOR_INSTALADO:-/usr/lib/orbanta-atualizacao/OrbantaAtualizacao}

# Only NAME=value lines of ORBANTA_* names and of the three proxy variables are taken, and
# the file is never run as a script.
if [ -r "$CONFIGURACAO" ]; then
  while IFS= read -r linha || [ -n "$linha" ]; do
    case "$linha" in
      ORBANTA_[A-Z_]*=* | http_proxy=* | https_proxy=* | no_proxy=*) ;;
      *) continue ;;
    esac
    nome=${linha%%=*}
    valor=${linha#*=}
    case "$nome" in
      http_proxy | https_proxy | no_proxy) ;;
      *[!A-Z_]*) continue ;;
    esac
    eval "atual=\${$nome+definido}"
    [ -n "$atual" ] || export "$nome=$valor"
  done <"$CONFIGURACAO"
fi

PASTA=${1:-${ORBANTA_PASTA_PROGRAMAS:-}}
if [ -z "$PASTA" ]; then
  echo "orbanta-atualizacao: nenhuma pasta de programas escolhida (ORBANTA_PASTA_PROGRAMAS em $CONFIGURACAO)" >&2
  exit 2
fi
if [ ! -d "$PASTA" ]; then
  echo "orbanta-atualizacao: a pasta de programas não existe: $PASTA" >&2
  exit 2
fi

COPIA="$PASTA/OrbantaAtualizacao"
if ! cmp -s "$INSTALADO" "$COPIA"; then
  # A new name first, then a rename: a copy cut short never replaces a working one.
  cp "$INSTALADO" "$COPIA.novo"
  chmod 755 "$COPIA.novo"
  mv -f "$COPIA.novo" "$COPIA"
fi
exec "$COPIA"
