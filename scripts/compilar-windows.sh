#!/usr/bin/env bash
# Cross-builds the core (platform layer, update logic, orbanta-diagnostico and their tests)
# for Windows into ${BUILD_WINDOWS:-build-windows}. ARQ=x86_64 (default: runs under Debian's
# 64-bit Wine, which the tests use) or ARQ=i686 (the updater's own platform; running it needs
# Wine's 32-bit half). libzip, libzstd and libsodium (Ed25519, which Windows's own cryptography
# lacks) are built first from Debian's source packages, libzip against the mingw zlib of
# libz-mingw-w64-dev; GoogleTest from the sources of Debian's googletest. MOTOR=1 adds the
# graphics engine's DLL; ALVOS="a b" builds only those targets.
set -euo pipefail
cd "$(dirname "$0")/.."
RAIZ=$(pwd)
ARQ=${ARQ:-x86_64}
BUILD_WINDOWS=${BUILD_WINDOWS:-build-windows}
mkdir -p "$BUILD_WINDOWS"
SAIDA=$(cd "$BUILD_WINDOWS" && pwd)
TERCEIROS=$SAIDA/terceiros
TOOLCHAIN=$RAIZ/cmake/mingw-w64.cmake
TRIPLO=$ARQ-w64-mingw32

# Debian's source of libzip (and of cpp-httplib, whose upstream header the Windows test
# servers compile), fetched once per build folder.
fonte() {
  local pacote=$1 pasta
  pasta=$(find "$SAIDA/fontes" -maxdepth 1 -type d -name "$pacote-*" 2>/dev/null | head -n1)
  if [ -z "$pasta" ]; then
    mkdir -p "$SAIDA/fontes"
    (cd "$SAIDA/fontes" && apt-get source -qq "$pacote" >/dev/null 2>&1) ||
      { echo "erro: apt-get source $pacote falhou (falta uma entrada deb-src?)" >&2; exit 1; }
    pasta=$(find "$SAIDA/fontes" -maxdepth 1 -type d -name "$pacote-*" | head -n1)
  fi
  echo "$pasta"
}

LIBZIP_FONTE=$(fonte libzip)
HTTPLIB_FONTE=$(fonte cpp-httplib)
SODIUM_FONTE=$(fonte libsodium)
ZSTD_FONTE=$(fonte libzstd)

if [ ! -f "$TERCEIROS/lib/libzip.a" ]; then
  cmake -S "$LIBZIP_FONTE" -B "$SAIDA/libzip" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$TOOLCHAIN" -DORBANTA_WINDOWS_ARQ="$ARQ" \
    -DCMAKE_INSTALL_PREFIX="$TERCEIROS" -DBUILD_SHARED_LIBS=OFF \
    -DZLIB_INCLUDE_DIR=/usr/$TRIPLO/include -DZLIB_LIBRARY=/usr/$TRIPLO/lib/libz.a \
    -DENABLE_COMMONCRYPTO=OFF -DENABLE_GNUTLS=OFF -DENABLE_MBEDTLS=OFF -DENABLE_OPENSSL=OFF \
    -DENABLE_BZIP2=OFF -DENABLE_LZMA=OFF -DENABLE_ZSTD=OFF \
    -DBUILD_TOOLS=OFF -DBUILD_REGRESS=OFF -DBUILD_EXAMPLES=OFF -DBUILD_DOC=OFF >/dev/null
  cmake --build "$SAIDA/libzip" -j "${JOBS:-2}" --target install >/dev/null
fi

# libzstd's CMake project lives in build/cmake; the library alone, static.
if [ ! -f "$TERCEIROS/lib/libzstd.a" ]; then
  cmake -S "$ZSTD_FONTE/build/cmake" -B "$SAIDA/libzstd" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$TOOLCHAIN" -DORBANTA_WINDOWS_ARQ="$ARQ" \
    -DCMAKE_INSTALL_PREFIX="$TERCEIROS" -DZSTD_BUILD_STATIC=ON -DZSTD_BUILD_SHARED=OFF \
    -DZSTD_BUILD_PROGRAMS=OFF -DZSTD_BUILD_TESTS=OFF -DZSTD_BUILD_CONTRIB=OFF -DZSTD_MULTITHREAD_SUPPORT=OFF \
    -DZSTD_LEGACY_SUPPORT=OFF >/dev/null
  cmake --build "$SAIDA/libzstd" -j "${JOBS:-2}" --target install >/dev/null
fi

if [ ! -f "$TERCEIROS/lib/libsodium.a" ]; then
  # The source package carries no configure script: autoreconf makes it once.
  [ -x "$SODIUM_FONTE/configure" ] || (cd "$SODIUM_FONTE" && autoreconf -fi >/dev/null 2>&1)
  mkdir -p "$SAIDA/libsodium"
  (
    cd "$SAIDA/libsodium"
    "$SODIUM_FONTE/configure" --host="$TRIPLO" --prefix="$TERCEIROS" --enable-static --disable-shared \
      --enable-minimal >/dev/null
    make -j "${JOBS:-2}" >/dev/null
    make install >/dev/null
  )
fi

# nlohmann-json is header-only: its Debian headers, alone in a folder of their own.
mkdir -p "$TERCEIROS/include-json"
ln -sfn /usr/include/nlohmann "$TERCEIROS/include-json/nlohmann"

# MOTOR=1 also builds the graphics engine's DLL, over its libraries cross-built (once per
# source version, in a cache outside the clone) by scripts/terceiros-windows.sh.
MOTOR_TERCEIROS=""
if [ "${MOTOR:-0}" = 1 ]; then
  MOTOR_TERCEIROS=$(ARQ=$ARQ bash scripts/terceiros-windows.sh | tail -n1)
fi

# Test discovery runs the test programs under Wine, in this build's own prefix.
unset WINEPREFIX
BUILD=$BUILD_WINDOWS
source scripts/prefixo-wine.sh

if [ ! -f "$SAIDA/build.ninja" ]; then
  cmake -S . -B "$SAIDA" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_TOOLCHAIN_FILE="$TOOLCHAIN" -DORBANTA_WINDOWS_ARQ="$ARQ" \
    -DORBANTA_TERCEIROS_WINDOWS="$TERCEIROS" -DORBANTA_HTTPLIB_FONTE="$HTTPLIB_FONTE" \
    -DORBANTA_MOTOR_TERCEIROS="$MOTOR_TERCEIROS" >/dev/null
elif [ -n "$MOTOR_TERCEIROS" ]; then
  cmake -S . -B "$SAIDA" -DORBANTA_MOTOR_TERCEIROS="$MOTOR_TERCEIROS" >/dev/null
fi
# ALVOS="a b" builds only those targets, as in scripts/compilar.sh.
read -ra alvos <<<"${ALVOS:-}"
cmake --build "$SAIDA" -j "${JOBS:-2}" ${alvos[@]:+--target "${alvos[@]}"}
