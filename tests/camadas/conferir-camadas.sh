#!/usr/bin/env bash
# The layer check refuses each kind of wrong include planted in a small copy of the layers and
# of the control library's rooms, names the file and line, and accepts the same tree without it.
#   bash conferir-camadas.sh RAIZ_DO_REPOSITORIO
set -euo pipefail
verificador=$1/scripts/camadas.sh
arvore=$(mktemp -d)
trap 'rm -rf "$arvore"' EXIT

limpa() {
  rm -rf "${arvore:?}"/*
  mkdir -p "$arvore"/{plataforma/janelas,atualizacao,partida,motor,app}
  mkdir -p "$arvore"/controles/{desenho,base,animacao,lista,simples}
  printf '#include <X11/Xlib.h>\n#include <curl/curl.h>\n#include "motor/skmotor.h"\n' >"$arvore/plataforma/Janela.cpp"
  printf '#include <cairo.h>\n#include "motor/Interno.h"\n' >"$arvore/motor/Superficie.cpp"
  printf '#include <string>\n#include "Local.h"\n#include "plataforma/Arquivos.h"\n#include "plataforma/janelas/LacoEventos.h"\n' >"$arvore/atualizacao/cDownload.h"
  # Each room includes its own headers, those of every room below it and the platform's.
  printf '#include "controles/desenho/Desenho.h"\n#include "plataforma/janelas/Canvas.h"\n' >"$arvore/controles/desenho/Tema.cpp"
  printf '#include "controles/desenho/Tema.h"\n#include "Propriedade.h"\n' >"$arvore/controles/base/ControleBase.cpp"
  printf '#include "controles/base/ControleBase.h"\n#include "controles/desenho/Pintura.h"\n' >"$arvore/controles/animacao/Relogio.cpp"
  printf '#include "controles/animacao/Relogio.h"\n#include "controles/base/ControleBase.h"\n' >"$arvore/controles/lista/AreaRolavel.cpp"
  printf '#include "controles/lista/ControleDeCard.h"\n#include "controles/animacao/Relogio.h"\n#include "controles/desenho/Tema.h"\n#include "plataforma/janelas/Canvas.h"\n' >"$arvore/controles/simples/Botao.cpp"
  printf '#include <vector>\n#include "atualizacao/cDownload.h"\n#include "controles/simples/Botao.h"\n#include "controles/lista/ListaCards.h"\n' >"$arvore/app/uPrincipal.cpp"
}

falhas=0
limpa
if ! saida=$(bash "$verificador" "$arvore"); then
  echo "a árvore sem violação foi recusada:"
  echo "$saida"
  falhas=1
fi

# arquivo | linha plantada | o que a recusa deve citar
casos=(
  'app/uPrincipal.cpp|#include <X11/Xlib.h>|<X11/Xlib.h>'
  'atualizacao/Pacote.cpp|#include <zlib.h>|<zlib.h>'
  'controles/simples/Botao.cpp|  #  include <cairo.h>|<cairo.h>'
  'plataforma/janelas/Canvas.cpp|#include <pango/pangocairo.h>|<pango/pangocairo.h>'
  'motor/Texto.cpp|#include <zip.h>|<zip.h>'
  'atualizacao/cDownload.cpp|#include "controles/desenho/Tema.h"|"controles/desenho/Tema.h"'
  'atualizacao/cDownload.cpp|#include "plataforma/janelas/Formulario.h"|"plataforma/janelas/Formulario.h"'
  'atualizacao/cDownload.cpp|#include "app/uPrincipal.h"|"app/uPrincipal.h"'
  'plataforma/Arquivos.cpp|#include "atualizacao/uPrograma.h"|"atualizacao/uPrograma.h"'
  'partida/uPartidaSkia.cpp|#include "controles/desenho/Tema.h"|"controles/desenho/Tema.h"'
  'controles/simples/Botao.cpp|#include "app/uPrincipal.h"|"app/uPrincipal.h"'
  'controles/lista/AreaRolavel.cpp|#include "atualizacao/cDownload.h"|"atualizacao/cDownload.h"'
  # A room includes no room above it, however near.
  'controles/desenho/Tema.cpp|#include "controles/base/ControleBase.h"|"controles/base/ControleBase.h"'
  'controles/desenho/Icones.cpp|#include "controles/simples/Botao.h"|"controles/simples/Botao.h"'
  'controles/base/ControleBase.cpp|#include "controles/animacao/Relogio.h"|"controles/animacao/Relogio.h"'
  'controles/animacao/Carregando.cpp|  #include "controles/lista/AreaRolavel.h"|"controles/lista/AreaRolavel.h"'
  'controles/lista/AreaRolavel.cpp|#include "controles/simples/Rotulo.h"|"controles/simples/Rotulo.h"'
  'controles/lista/ControleDeCard.h|#include "controles/simples/Painel.h"|"controles/simples/Painel.h"'
  'motor/Texto.cpp|#include "plataforma/Texto.h"|"plataforma/Texto.h"'
)
for caso in "${casos[@]}"; do
  IFS='|' read -r arquivo linha citado <<<"$caso"
  limpa
  printf '#include <string>\n%s\n' "$linha" >>"$arvore/$arquivo"
  n=$(grep -nF -- "$linha" "$arvore/$arquivo" | cut -d: -f1)
  if saida=$(bash "$verificador" "$arvore"); then
    echo "não recusou: $linha em $arquivo"
    falhas=1
  elif ! grep -qF "$arquivo:$n: não pode incluir $citado" <<<"$saida"; then
    echo "recusou $linha em $arquivo sem citá-lo na linha $n:"
    echo "$saida"
    falhas=1
  fi
done

# A file of the control library outside its rooms is named: no order would hold it.
for solto in controles/Solto.cpp controles/nova/Solta.h; do
  limpa
  mkdir -p "$(dirname "$arvore/$solto")"
  printf '#include "controles/simples/Botao.h"\n' >"$arvore/$solto"
  if saida=$(bash "$verificador" "$arvore"); then
    echo "não recusou $solto fora das salas"
    falhas=1
  elif ! grep -qF "$solto: fora das salas" <<<"$saida"; then
    echo "recusou $solto sem dizer que está fora das salas:"
    echo "$saida"
    falhas=1
  fi
done

# And the repository itself holds no violation.
if ! saida=$(bash "$verificador" "$1"); then
  echo "$saida"
  falhas=1
fi
exit $falhas
