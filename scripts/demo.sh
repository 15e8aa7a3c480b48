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
source scripts/localidade.sh
bash scripts/dependencias.sh
# Only what the demo runs: the tests, their libraries and the Windows toolchains are the test
# command's.
SEM_TESTES=1 ALVOS="OrbantaAtualizacao orbanta-escrever-pe orbanta-assinar orbanta-servico-versoes" \
  bash scripts/compilar.sh
BUILD=$(cd "${BUILD:-build}" && pwd)

DEMO="$BUILD/demo"
rm -rf "$DEMO"
PROGRAMAS="$DEMO/programas"
DADOS="$DEMO/dados"
mkdir -p "$DADOS" "$DEMO/temp"
source scripts/amostra.sh
amostra_preparar "$BUILD" "$DEMO"
cp "$BUILD/OrbantaAtualizacao" "$PROGRAMAS/"
CHAVE_PUBLICA=$(cat "$DEMO/chaves/orbanta-chave-publica")

PIDS=()
encerrar() {
  for p in "${PIDS[@]}"; do kill "$p" 2>/dev/null || true; done
  wait 2>/dev/null || true
}
trap encerrar EXIT

amostra_servico "$BUILD" "$DEMO"
PIDS+=("$AMOSTRA_PID")
BASE=$AMOSTRA_BASE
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
