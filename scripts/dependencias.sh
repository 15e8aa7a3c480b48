#!/usr/bin/env bash
# Installs what building, testing and the demo need on Debian 12. Idempotent and quiet:
# packages already present are not downloaded again.
set -euo pipefail

PACOTES=(
  build-essential cmake ninja-build pkg-config git ccache
  libx11-dev libxext-dev libxtst-dev
  libcairo2-dev libpango1.0-dev librsvg2-dev librlottie-dev libgdk-pixbuf-2.0-dev
  libcurl4-openssl-dev libssl-dev libzip-dev zlib1g-dev nlohmann-json3-dev libcpp-httplib-dev
  libsqlite3-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  mingw-w64 binutils-mingw-w64 libz-mingw-w64-dev dpkg-dev autoconf automake libtool
  xvfb xauth openbox x11-utils x11-apps xdotool imagemagick
  wine wine64 wine32:i386
  fonts-open-sans fonts-noto-color-emoji fonts-dejavu-core fontconfig
  unzip zip curl ca-certificates openssl
  clang libclang-rt-14-dev clang-format
  dpkg-dev lintian debootstrap
)

SUDO=""
[ "$(id -u)" -eq 0 ] || SUDO="sudo"
export DEBIAN_FRONTEND=noninteractive

# The Windows build compiles libzip (and the test servers' cpp-httplib header) from Debian's
# source packages, fetched with apt-get source: the source archive must be known to apt.
FONTES=/etc/apt/sources.list.d/orbanta-fontes.sources
atualizar=0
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
