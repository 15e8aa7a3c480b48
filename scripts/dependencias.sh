#!/usr/bin/env bash
# Installs what Debian 12 needs to build the updater and run the demo; with the argument
# "testes", also what only the tests need (GoogleTest and benchmark, the mingw-w64 compilers,
# Wine and the meson and gperf that the engine's Windows libraries build with, clang for
# fuzzing, debootstrap and lintian for the package).
# A machine that only runs the demo never downloads the Windows toolchains. Idempotent and
# quiet: packages already present are not downloaded again.
#   bash scripts/dependencias.sh [testes]
set -euo pipefail

# The updater, its tools (the demo version service, the fixture writers) and the demo: a
# virtual display, xwd and convert for its screenshot, zip for the sample packages.
PACOTES=(
  build-essential cmake ninja-build pkg-config git ccache
  libx11-dev libxext-dev
  libcairo2-dev libpango1.0-dev librsvg2-dev librlottie-dev libgdk-pixbuf-2.0-dev
  libcurl4-openssl-dev libssl-dev libzip-dev libzstd-dev zlib1g-dev nlohmann-json3-dev libcpp-httplib-dev
  libsqlite3-dev
  xvfb x11-apps imagemagick
  fonts-open-sans fonts-noto-color-emoji fonts-dejavu-core fontconfig
  zip ca-certificates
)
PACOTES_TESTES=(
  libgtest-dev libgmock-dev libbenchmark-dev libxtst-dev
  mingw-w64 binutils-mingw-w64 libz-mingw-w64-dev dpkg-dev autoconf automake libtool
  meson gperf libglib2.0-dev-bin libstb-dev rapidjson-dev
  xauth openbox x11-utils xdotool
  wine wine64 wine32:i386
  unzip curl openssl
  clang libclang-rt-14-dev clang-format
  lintian debootstrap
)

testes=0
case "${1:-}" in
  "") ;;
  testes) testes=1 ;;
  *)
    echo "uso: $0 [testes]" >&2
    exit 2
    ;;
esac

SUDO=""
[ "$(id -u)" -eq 0 ] || SUDO="sudo"
export DEBIAN_FRONTEND=noninteractive
atualizar=0

if [ $testes -eq 1 ]; then
  PACOTES+=("${PACOTES_TESTES[@]}")
  # The Windows build compiles libzip and libsodium (and the test servers' cpp-httplib
  # header) from Debian's source packages, fetched with apt-get source: the source archive
  # must be known to apt.
  FONTES=/etc/apt/sources.list.d/orbanta-fontes.sources
  if ! grep -rqs '^Types: deb-src\|^deb-src ' /etc/apt/sources.list /etc/apt/sources.list.d/; then
    printf '%s\n' "Types: deb-src" "URIs: http://deb.debian.org/debian" "Suites: bookworm" \
      "Components: main" "Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg" |
      $SUDO tee "$FONTES" >/dev/null
    atualizar=1
  fi
  # The updater's own Windows platform is 32-bit: its tests run under Wine's 32-bit half.
  if ! dpkg --print-foreign-architectures | grep -qx i386; then
    $SUDO dpkg --add-architecture i386
    atualizar=1
  fi
fi

faltando=()
for p in "${PACOTES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || faltando+=("$p")
done
if [ ${#faltando[@]} -eq 0 ]; then
  [ $atualizar -eq 1 ] && $SUDO apt-get update -qq
  exit 0
fi

$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${faltando[@]}" >/dev/null
