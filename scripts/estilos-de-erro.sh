#!/usr/bin/env bash
# Counts the ways each layer reports a failure, from the declarations of its headers (and the
# throw statements of its sources), so that a change meant to leave one way per layer can be
# measured. A heuristic over the text, not a parser: a row is a place to look.
#   bash scripts/estilos-de-erro.sh [RAIZ]         one line a layer: the styles found and counts
#   DETALHE=1 bash scripts/estilos-de-erro.sh      also every line that counted
# The styles:
#   resultado     returns TResultado<...> or TStatus
#   tipo-proprio  a result type of its own: a struct TResultadoXxx, or one carrying a TFalhaXxx
#   saida-texto   the reason through a std::string* parameter
#   bool-acao     bool returned by an action (a name opening with a verb in the infinitive:
#                 Mover, Terminar, Salvar...); predicates (Existe, Eh, Tem) and const getters
#                 without arguments do not count
#   opcional      std::optional returned by an action: the failure has no reason
#   nulo          a pointer returned by an action (null on failure)
#   excecao       throw, or an exception class of its own
set -euo pipefail
RAIZ=${1:-$(cd "$(dirname "$0")/.." && pwd)}
cd "$RAIZ"

# A verb in the infinitive opens the name: its first CamelCase word ends in -ar, -er, -ir or -or
# (Portuguese), or is one of the English action names the window classes keep.
VERBO='(?:[A-Z][a-z]*(?:ar|er|ir|or)|Close|Save|Load|Open)(?:[A-Z0-9_][A-Za-z0-9_]*)?'

declare -A PADRAO=(
  [resultado]='\b(?:TResultado<|TStatus\b)[^;(]*\s\w+\s*\('
  [tipo-proprio]='^\s*(?:struct|class)\s+TResultado\w+\b|^\s*TFalha\w+\s+Falha\b'
  [saida-texto]='std::string\s*\*\s*A?\w+\s*(?:=\s*nullptr)?\s*[,)]'
  [bool-acao]="^\\s*(?:static\\s+|virtual\\s+)?bool\\s+$VERBO\\s*\\("
  [opcional]="^\\s*(?:static\\s+)?std::optional<.*>\\s+$VERBO\\s*\\("
  [nulo]="^\\s*(?:static\\s+)?(?:std::unique_ptr<[^>]*>|[A-Za-z_:]+\\s*\\*)\\s*$VERBO\\s*\\("
)
ESTILOS=(resultado tipo-proprio saida-texto bool-acao opcional nulo excecao)

camada() {  # name, then find's arguments for its files
  local nome=$1
  shift
  local arquivos
  arquivos=$(find "$@" -type f \( -name '*.h' -o -name '*.cpp' \) -print | sort)
  local cabecalhos
  cabecalhos=$(grep '\.h$' <<<"$arquivos" || true)
  local linha="$nome:" total=0
  for estilo in "${ESTILOS[@]}"; do
    local achados
    if [[ $estilo == excecao ]]; then
      achados=$(xargs -r grep -HnP '^\s*[^/\s].*\bthrow\s+\w|:\s*public\s+std::(?:runtime_error|exception)' <<<"$arquivos" || true)
    else
      achados=$(xargs -r grep -HnP "${PADRAO[$estilo]}" <<<"$cabecalhos" | grep -vP '\(\)\s*const\b' || true)
    fi
    local n=0
    [[ -n $achados ]] && n=$(wc -l <<<"$achados")
    if ((n > 0)); then
      linha+=" $estilo=$n"
      total=$((total + 1))
      [[ ${DETALHE:-} ]] && sed "s/^/  [$estilo] /" <<<"$achados" >&2
    fi
  done
  echo "$linha  (styles: $total)"
}

camada plataforma plataforma -path plataforma/janelas -prune -o
camada plataforma/janelas plataforma/janelas
camada atualizacao atualizacao
camada partida partida
camada app app
camada controles controles
camada ferramentas ferramentas
