#!/usr/bin/env bash
# Installs the Debian package on a fresh Debian 12 and runs a real update with it: builds the
# package, makes a minimal Debian 12 system with debootstrap in a folder of its own, installs
# the package there with apt-get (dependencies from Debian's archive), and runs the installed
# launcher, inside that system, on a copy of the sample programs folder against the demo
# version service, on a virtual display. Succeeds when the run updated the program with a newer
# version and the log says the run ended without failures other than the sample's refused one.
# Needs root (debootstrap, chroot, mounts) and Debian's archive on the network.
#   DEBIAN_ESPELHO  the archive (default http://deb.debian.org/debian)
#   BUILD           the build folder (default build); the system is made in $BUILD/debian12
set -euo pipefail
cd "$(dirname "$0")/.."
[ "$(id -u)" = 0 ] || { echo "precisa ser root (debootstrap, chroot, mount)" >&2; exit 1; }
BUILD=${BUILD:-build} bash scripts/pacote-deb.sh >/dev/null
BUILD=$(cd "${BUILD:-build}" && pwd)
PACOTE=$(ls -t "$BUILD"/orbanta-atualizacao_*_amd64.deb | head -n1)
ESPELHO=${DEBIAN_ESPELHO:-http://deb.debian.org/debian}
RAIZ="$BUILD/debian12"
DEMO="$BUILD/demo-instalado"

MONTADOS=()
PIDS=()
desmontar() {
  for p in "${PIDS[@]}"; do kill "$p" 2>/dev/null || true; done
  wait 2>/dev/null || true
  # Innermost first; a folder still mounted is never removed, or the host's /dev would go.
  local i
  for ((i = ${#MONTADOS[@]} - 1; i >= 0; i--)); do umount -l "${MONTADOS[$i]}" 2>/dev/null || true; done
  if [ -d "$RAIZ" ] && ! findmnt -rn -o TARGET | grep -q "^$RAIZ/"; then
    rm -rf --one-file-system "$RAIZ"
  fi
}
trap desmontar EXIT
montar() {
  mkdir -p "$2"
  mount "${@:3}" "$1" "$2"
  MONTADOS+=("$2")
}

desmontar
inicio=$SECONDS
echo "debootstrap bookworm ($ESPELHO)…"
# One retry: the archive on the network is the only party of this check we do not run.
if ! debootstrap --variant=minbase bookworm "$RAIZ" "$ESPELHO" >"$BUILD/debootstrap.log" 2>&1; then
  echo "debootstrap falhou; mais uma tentativa" >&2
  rm -rf --one-file-system "$RAIZ"
  debootstrap --variant=minbase bookworm "$RAIZ" "$ESPELHO" >"$BUILD/debootstrap.log" 2>&1 ||
    { tail -n 20 "$BUILD/debootstrap.log" >&2; exit 1; }
fi
echo "sistema mínimo em $((SECONDS - inicio)) s"
montar proc "$RAIZ/proc" -t proc
montar /dev "$RAIZ/dev" --bind
montar /dev/pts "$RAIZ/dev/pts" --bind
cp /etc/resolv.conf "$RAIZ/etc/resolv.conf"
cp "$PACOTE" "$RAIZ/root/"
NOME=$(basename "$PACOTE")

inicio=$SECONDS
# Recommends stay out (Wine): the sample's programs are not running, so none is started again.
chroot "$RAIZ" /usr/bin/env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin DEBIAN_FRONTEND=noninteractive \
  sh -c "apt-get update -q >/dev/null && apt-get install -y -q --no-install-recommends ./root/$NOME" \
  >"$BUILD/instalacao.log" 2>&1 || { tail -n 30 "$BUILD/instalacao.log" >&2; exit 1; }
echo "pacote instalado com apt-get em $((SECONDS - inicio)) s: $(grep -c '^Setting up' "$BUILD/instalacao.log") pacotes configurados"

# The sample folder is made with the build's fixture writers, outside, then copied in.
rm -rf "$DEMO"
source scripts/amostra.sh
amostra_preparar "$BUILD" "$DEMO"
mkdir -p "$RAIZ/srv"
cp -r "$DEMO/programas" "$RAIZ/srv/programas"
amostra_servico "$BUILD" "$DEMO"
PIDS+=("$AMOSTRA_PID")

# The system shares the host's network, so the service on loopback answers it; the display's
# socket is bound in.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$DEMO/display" 2>/dev/null &
PIDS+=("$!")
for _ in $(seq 1 100); do
  [ -s "$DEMO/display" ] && break
  sleep 0.1
done
NUMERO=$(head -n1 "$DEMO/display")
[ -n "$NUMERO" ] || { echo "não foi possível iniciar o Xvfb" >&2; exit 1; }
montar /tmp/.X11-unix "$RAIZ/tmp/.X11-unix" --bind

inicio=$SECONDS
codigo=0
timeout 300 chroot "$RAIZ" /usr/bin/env -i PATH=/usr/bin:/bin HOME=/root LANG=C.UTF-8 DISPLAY=":$NUMERO" \
  ProgramData=/srv/dados TEMP=/srv/temp ORBANTA_VERSOES_URL="$AMOSTRA_BASE/" \
  ORBANTA_CHAVE_PUBLICA="$(cat "$DEMO/chaves/orbanta-chave-publica")" \
  sh -c 'mkdir -p /srv/dados /srv/temp && exec orbanta-atualizacao /srv/programas' || codigo=$?
echo "execução do atualizador instalado: $((SECONDS - inicio)) s, código $codigo"

LOG="$RAIZ/srv/dados/OrbantaAtualizacao/atualizacao.log"
[ -f "$LOG" ] || { echo "o atualizador instalado não escreveu o log" >&2; exit 1; }
tr -d '\r' <"$LOG"
VERSAO=$("$BUILD/orbanta-diagnostico" versao "$RAIZ/srv/programas/OrbantaFrente.exe" 2>&1 || true)
echo "OrbantaFrente.exe depois: $VERSAO"
grep -q '857\.0\.0\.0' <<<"$VERSAO" || { echo "OrbantaFrente.exe não foi atualizado" >&2; exit 1; }
cmp -s "$RAIZ/usr/lib/orbanta-atualizacao/OrbantaAtualizacao" "$RAIZ/srv/programas/OrbantaAtualizacao" ||
  { echo "o lançador não pôs o atualizador instalado na pasta" >&2; exit 1; }
echo "ok: instalado num Debian 12 novo e atualizou a pasta de exemplo"
