#!/usr/bin/env bash
# Builds the updater and runs one real update on a sample folder: four family programs (one
# current, one with a newer version, one that only changes platform, one whose package fails
# verification) and a program of another maker, against the demo version service on the
# loopback interface. The packages are signed with a key pair made for the demo, and the
# updater requires their signatures. The updater's window opens on $DISPLAY, or on a virtual
# display when there is none (a screenshot of the summary is saved then). The run's log entry
# is printed at the end.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/dependencias.sh
bash scripts/compilar.sh
BUILD=$(cd "${BUILD:-build}" && pwd)

DEMO="$BUILD/demo"
rm -rf "$DEMO"
PROGRAMAS="$DEMO/programas"
REGISTROS="$DEMO/registros"
PACOTES="$DEMO/pacotes"
DADOS="$DEMO/dados"
mkdir -p "$PROGRAMAS" "$REGISTROS" "$PACOTES" "$DADOS" "$DEMO/temp" "$DEMO/montagem"

EMPRESA="Vardeon Sistemas Ltda."
# programa ARQUIVO PRODUTO VERSAO BITS [COMENTARIO]
programa() {
  local bits=--64
  [ "$4" = 32 ] && bits=--32
  "$BUILD/orbanta-escrever-pe" "$1" "$bits" --texto "CompanyName=$EMPRESA" --texto "ProductName=$2" \
    --texto "FileDescription=$2" --texto "FileVersion=$3" --texto "Comments=${5:-}"
}
# registro PRODUTO NOME VERSAO PACOTE
registro() {
  printf '{"Codprogramas": 1, "Nomeprograma": "%s", "Versao": %s, "Projeto": "%s", "Url": "${BASE}/pacotes/%s", "Nomeexe": ""}\n' \
    "$2" "$3" "$1" "$4" >"$REGISTROS/$1.json"
}
# pacote PACOTE ARQUIVO PRODUTO VERSAO BITS
pacote() {
  programa "$DEMO/montagem/$2" "$3" "$4" "$5" "pacote $4"
  (cd "$DEMO/montagem" && zip -q -j "$PACOTES/$1" "$2" && rm -f "$2")
}

# Current: the service publishes the installed version.
programa "$PROGRAMAS/OrbantaEstoque.exe" OrbantaEstoque 310.0.0.0 64
registro OrbantaEstoque "Estoque" 310 OrbantaEstoque.zip
pacote OrbantaEstoque.zip OrbantaEstoque.exe OrbantaEstoque 310.0.0.0 64
# A newer version.
programa "$PROGRAMAS/OrbantaFrente.exe" OrbantaFrente 855.0.0.0 64
registro OrbantaFrente "Frente de Caixa" 857 OrbantaFrente.zip
pacote OrbantaFrente.zip OrbantaFrente.exe OrbantaFrente 857.0.0.0 64
# Same version, 32-bit build on a 64-bit workstation: only the platform changes.
programa "$PROGRAMAS/OrbantaEscritorio.exe" "Orbanta Escritorio" 1024.3.0.0 32
registro OrbantaEscritorio "Escritório" 1024 OrbantaEscritorio.zip
pacote OrbantaEscritorio.zip OrbantaEscritorio.exe "Orbanta Escritorio" 1024.3.0.0 64
# The package holds an older build than the one published: refused by the verification.
programa "$PROGRAMAS/OrbantaPedidos.exe" OrbantaPedidos 42.0.0.0 64
registro OrbantaPedidos "Pedidos" 43 OrbantaPedidos.zip
pacote OrbantaPedidos.zip OrbantaPedidos.exe OrbantaPedidos 42.0.0.0 64
# Not of the family: never looked at.
"$BUILD/orbanta-escrever-pe" "$PROGRAMAS/Calculadora.exe" --texto "CompanyName=Ferramentas Livres" \
  --texto "ProductName=Calculadora" --texto "FileVersion=3.2.0.0"
cp "$BUILD/OrbantaAtualizacao" "$PROGRAMAS/"

# The publisher's key pair; the service signs the records with it, the updater checks them.
"$BUILD/orbanta-assinar" chave "$DEMO/chaves" >/dev/null
CHAVE_PUBLICA=$(cat "$DEMO/chaves/orbanta-chave-publica")

PIDS=()
encerrar() {
  for p in "${PIDS[@]}"; do kill "$p" 2>/dev/null || true; done
  wait 2>/dev/null || true
}
trap encerrar EXIT

# The demo version service, with the default credentials (the same the updater uses).
coproc SERVICO {
  exec "$BUILD/orbanta-servico-versoes" --registros "$REGISTROS" --pacotes "$PACOTES" \
    --chave-privada "$DEMO/chaves/orbanta-chave-privada"
}
PIDS+=("$SERVICO_PID")
read -r BASE <&"${SERVICO[0]}"
echo "serviço de versões em $BASE"

CAPTURA=""
if [ -z "${DISPLAY:-}" ]; then
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$DEMO/display" 2>/dev/null &
  PIDS+=("$!")
  for _ in $(seq 1 100); do
    [ -s "$DEMO/display" ] && break
    sleep 0.1
  done
  NUMERO=$(head -n1 "$DEMO/display")
  [ -n "$NUMERO" ] || { echo "não foi possível iniciar o Xvfb" >&2; exit 1; }
  export DISPLAY=":$NUMERO"
  CAPTURA="$DEMO/captura.png"
  echo "sem tela: o atualizador abre no display virtual $DISPLAY"
fi

echo "atualizando $PROGRAMAS"
LOG="$DADOS/OrbantaAtualizacao/atualizacao.log"
ProgramData="$DADOS" TEMP="$DEMO/temp" ORBANTA_VERSOES_URL="$BASE/" ORBANTA_CHAVE_PUBLICA="$CHAVE_PUBLICA" \
  "$PROGRAMAS/OrbantaAtualizacao" &
ATUALIZADOR=$!
if [ -n "$CAPTURA" ]; then
  # The summary shows once the log is written; the picture is taken a moment later.
  for _ in $(seq 1 600); do
    [ -s "$LOG" ] && break
    kill -0 "$ATUALIZADOR" 2>/dev/null || break
    sleep 0.1
  done
  sleep 1
  if xwd -root -silent | convert xwd:- "$CAPTURA" 2>/dev/null; then
    echo "captura da janela: $CAPTURA"
  fi
fi
wait "$ATUALIZADOR" || echo "o atualizador terminou com o código $?" >&2

echo
echo "pasta depois da execução:"
ls -1 "$PROGRAMAS"
echo
echo "entrada do log ($LOG):"
if [ -f "$LOG" ]; then tr -d '\r' <"$LOG"; else echo "(nenhuma)"; fi
