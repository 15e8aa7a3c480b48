#!/usr/bin/env bash
# Puts the Windows build of orbanta-diagnostico (under Wine) next to the Linux one on the same
# work: reading the version of the real PE files, and probing remote packages (zip-remoto)
# served by the local test server. Prints what each probe cost (requests, connections,
# bytes: they must match) and the wall time per run, per file and per probe. Wine's start-up
# is part of every Windows run; the "vazio" line measures it alone (the tool's usage error).
# Run after scripts/compilar.sh and scripts/compilar-windows.sh.
#   VEZES   runs of each measurement (default 10)
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD=${BUILD:-build}
BUILD_WINDOWS=${BUILD_WINDOWS:-build-windows}
VEZES=${VEZES:-10}
LINUX=$BUILD/orbanta-diagnostico
WINDOWS=$BUILD_WINDOWS/orbanta-diagnostico.exe
for f in "$LINUX" "$WINDOWS" "$BUILD/orbanta-servidor-teste" "$BUILD/orbanta-pacote"; do
  [ -x "$f" ] || [ -f "$f" ] || { echo "falta $f" >&2; exit 1; }
done
unset WINEPREFIX
BUILD=$BUILD_WINDOWS source scripts/prefixo-wine.sh
wineserver -p 2>/dev/null || true  # one server for all runs, as on a machine in use

PASTA=$(mktemp -d)
trap 'kill $SERVIDOR 2>/dev/null || true; rm -rf "$PASTA"' EXIT

# Every real PE file, 20 times over: the per-file cost, with the start-up spread thin.
ARQUIVOS=()
for i in $(seq 20); do ARQUIVOS+=("$BUILD"/pe_reais/*.exe); done

# A package with a 5 MB executable among other entries, served over the loopback.
mkdir -p "$PASTA/www" "$PASTA/conteudo"
head -c 300000 /dev/urandom >"$PASTA/conteudo/Leia-me.txt"
cp "$BUILD/pe_reais/frente_x64.exe" "$PASTA/conteudo/Caixa.exe"
head -c 5000000 /dev/urandom >>"$PASTA/conteudo/Caixa.exe"
(cd "$PASTA/conteudo" && zip -q -r "$PASTA/www/caixa.zip" .)
PORTA=$((20000 + RANDOM % 20000))
"$BUILD/orbanta-servidor-teste" "$PASTA/www" --porta "$PORTA" &
SERVIDOR=$!
URL=http://127.0.0.1:$PORTA/caixa.zip
for _ in $(seq 50); do curl -sfI "$URL" >/dev/null && break; sleep 0.1; done

# Mean wall time of VEZES runs of a command, in milliseconds.
media_ms() {
  local inicio fim
  inicio=$(date +%s%N)
  for _ in $(seq "$VEZES"); do "$@" >/dev/null 2>&1 || true; done
  fim=$(date +%s%N)
  echo $(( (fim - inicio) / VEZES / 1000000 ))
}

echo "Sonda zip-remoto em $URL:"
echo "  Linux:   $("$LINUX" zip-remoto "$URL" Caixa.exe | tr '\n' ' ')"
echo "  Windows: $(wine "$WINDOWS" zip-remoto "$URL" Caixa.exe 2>/dev/null | tr -d '\r' | tr '\n' ' ')"
printf '%-34s %10s %10s\n' "ms por execução (média de $VEZES)" Linux Windows
printf '%-34s %10s %10s\n' "vazio (só a partida)" "$(media_ms "$LINUX")" "$(media_ms wine "$WINDOWS")"
printf '%-34s %10s %10s\n' "versao de ${#ARQUIVOS[@]} arquivos" \
  "$(media_ms "$LINUX" versao "${ARQUIVOS[@]}")" "$(media_ms wine "$WINDOWS" versao "${ARQUIVOS[@]}")"
printf '%-34s %10s %10s\n' "zip-remoto (uma sonda)" \
  "$(media_ms "$LINUX" zip-remoto "$URL" Caixa.exe)" "$(media_ms wine "$WINDOWS" zip-remoto "$URL" Caixa.exe)"
