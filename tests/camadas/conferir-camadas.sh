#!/usr/bin/env bash
# The layer check refuses each kind of wrong include planted in a small copy of the layers,
# names the file and line, and accepts the same tree without it.
#   bash conferir-camadas.sh RAIZ_DO_REPOSITORIO
set -euo pipefail
verificador=$1/scripts/camadas.sh
arvore=$(mktemp -d)
trap 'rm -rf "$arvore"' EXIT

limpa() {
  rm -rf "${arvore:?}"/*
  mkdir -p "$arvore"/{plataforma/janelas,atualizacao,partida,src/controles,motor,app}
  printf '#include <X11/Xlib.h>\n#include <curl/curl.h>\n#include "motor/skmotor.h"\n' >"$arvore/plataforma/Janela.cpp"
  printf '#include <cairo.h>\n#include "motor/Interno.h"\n' >"$arvore/motor/Superficie.cpp"
  printf '#include <string>\n#include "Local.h"\n#include "plataforma/Arquivos.h"\n#include "plataforma/janelas/LacoEventos.h"\n' >"$arvore/atualizacao/cDownload.h"
  printf '#include "src/controles/Rotulo.h"\n#include "plataforma/janelas/Canvas.h"\n' >"$arvore/src/controles/Botao.cpp"
  printf '#include <vector>\n#include "atualizacao/cDownload.h"\n#include "src/controles/Botao.h"\n' >"$arvore/app/uPrincipal.cpp"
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
  'src/controles/Botao.cpp|  #  include <cairo.h>|<cairo.h>'
  'plataforma/janelas/Canvas.cpp|#include <pango/pangocairo.h>|<pango/pangocairo.h>'
  'motor/Texto.cpp|#include <zip.h>|<zip.h>'
  'atualizacao/cDownload.cpp|#include "src/controles/Vardeon.Tema.h"|"src/controles/Vardeon.Tema.h"'
  'atualizacao/cDownload.cpp|#include "plataforma/janelas/Formulario.h"|"plataforma/janelas/Formulario.h"'
  'atualizacao/cDownload.cpp|#include "app/uPrincipal.h"|"app/uPrincipal.h"'
  'plataforma/Arquivos.cpp|#include "atualizacao/uPrograma.h"|"atualizacao/uPrograma.h"'
  'partida/uPartidaSkia.cpp|#include "src/controles/Vardeon.Tema.h"|"src/controles/Vardeon.Tema.h"'
  'src/controles/Botao.cpp|#include "app/uPrincipal.h"|"app/uPrincipal.h"'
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

# And the repository itself holds no violation.
if ! saida=$(bash "$verificador" "$1"); then
  echo "$saida"
  falhas=1
fi
exit $falhas
