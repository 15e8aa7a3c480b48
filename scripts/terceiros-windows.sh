#!/usr/bin/env bash
# Cross-builds the drawing engine's libraries for Windows with mingw-w64, as static libraries,
# from Debian's source packages (apt-get source): Cairo (win32 surface, FreeType fonts),
# Pango over FreeType and fontconfig (the same rasteriser and font matching as the Linux
# build, so both draw the same text), HarfBuzz, FriBidi, GLib, gdk-pixbuf (the same PNG and
# JPEG decoders as on Linux), rlottie and what they need. GLib's message catalogue is
# answered by intl.c beside this script.
#
# The result lives in a cache outside the clone, one folder per architecture and key; the key
# hashes the Debian source versions and this script's files, so a new source version or a
# changed recipe builds afresh and anything else reuses what is there. Every compiler call goes
# through ccache when it is installed. Prints the installation prefix on its last line.
#   ARQ=i686|x86_64 bash scripts/terceiros-windows.sh
set -euo pipefail
cd "$(dirname "$0")/.."
RAIZ=$(pwd)
ARQ=${ARQ:-i686}
TRIPLO=$ARQ-w64-mingw32
JOBS=${JOBS:-2}
RECEITAS=$RAIZ/scripts/terceiros-windows

case "$ARQ" in
  i686) FAMILIA=x86 ;;
  x86_64) FAMILIA=x86_64 ;;
  *)
    echo "erro: ARQ deve ser i686 ou x86_64" >&2
    exit 2
    ;;
esac

# In build order: each needs only those before it.
PACOTES=(libffi pcre2 libpng1.6 libjpeg-turbo expat pixman freetype harfbuzz fribidi fontconfig
  glib2.0 cairo pango1.0 gdk-pixbuf rlottie)

raiz_do_cache() {
  local d
  for d in "${ORBANTA_CACHE:-/var/cache/orbanta}" "${XDG_CACHE_HOME:-$HOME/.cache}/orbanta"; do
    if mkdir -p "$d/terceiros-windows" 2>/dev/null && [ -w "$d/terceiros-windows" ]; then
      echo "$d/terceiros-windows"
      return
    fi
  done
  echo "erro: nenhuma pasta de cache gravável" >&2
  exit 1
}
CACHE=$(raiz_do_cache)

# The versions apt would fetch, read from the .dsc names without downloading anything.
VERSOES=$(apt-get source --print-uris -qq "${PACOTES[@]}" | awk '$2 ~ /\.dsc$/ {print $2}')
if [ "$(wc -l <<<"$VERSOES")" -ne ${#PACOTES[@]} ]; then
  echo "erro: apt-get source não conhece todos os pacotes (falta uma entrada deb-src?)" >&2
  exit 1
fi
# TERCEIROS_CHAVE pins the key while a recipe is being worked on, so that the libraries already
# built are not built again for every edit of this file.
CHAVE=${TERCEIROS_CHAVE:-$({
  echo "$VERSOES"
  cat "$RAIZ/scripts/terceiros-windows.sh" "$RECEITAS"/*
} | sha256sum | cut -c1-16)}
PREFIXO=$CACHE/$ARQ-$CHAVE
OBRA=$CACHE/obra-$ARQ-$CHAVE
FONTES=$CACHE/fontes
FEITO=$PREFIXO/.feito
if [ -f "$FEITO/tudo" ]; then
  echo "$PREFIXO"
  exit 0
fi
mkdir -p "$FEITO" "$OBRA" "$FONTES" "$PREFIXO/lib/pkgconfig" "$PREFIXO/include"

CCACHE=""
command -v ccache >/dev/null && CCACHE=ccache
CC_W="$TRIPLO-gcc-posix"
CXX_W="$TRIPLO-g++-posix"

# Declarations that make the libraries' headers speak of static code instead of DLL imports,
# and sections per function so the engine DLL keeps only what it calls.
DEFINES=(-DGLIB_STATIC_COMPILATION -DGOBJECT_STATIC_COMPILATION -DGIO_STATIC_COMPILATION
  -DGMODULE_STATIC_COMPILATION -DCAIRO_WIN32_STATIC_BUILD -DXML_STATIC -DFRIBIDI_LIB_STATIC
  -DPCRE2_STATIC)
OTIMIZACAO=(-O2 -ffunction-sections -fdata-sections)

# One folder per source package and version, unpacked (with Debian's patches) once.
fonte() {
  local pacote=$1 dsc pasta
  dsc=$(grep "^${pacote}_" <<<"$VERSOES")
  pasta=$FONTES/${dsc%.dsc}
  if [ ! -f "$pasta/.pronta" ]; then
    rm -rf "$pasta"
    mkdir -p "$pasta"
    # The archive mirror may lack a package's Debian changes (seen: pixman's .diff.gz) while
    # holding its upstream tarball: that tarball, unpatched, is built then.
    if ! (cd "$pasta" && apt-get source -qq "$pacote" >/dev/null 2>&1); then
      local original
      original=$(find "$pasta" -maxdepth 1 -name '*.orig.tar.*' ! -name '*.asc' | head -n1)
      [ -n "$original" ] && [ -z "$(find "$pasta" -mindepth 1 -maxdepth 1 -type d)" ] || {
        echo "erro: apt-get source $pacote falhou" >&2
        exit 1
      }
      echo "aviso: $pacote sem as mudanças do Debian (só $(basename "$original") no espelho)" >&2
      tar -xf "$original" -C "$pasta"
    fi
    touch "$pasta/.pronta"
  fi
  find "$pasta" -mindepth 1 -maxdepth 1 -type d | head -n1
}

lista_meson() {
  local a s=""
  for a in "$@"; do s+="${s:+, }'$a'"; done
  echo "$s"
}

CRUZADO=$OBRA/cruzado.ini
COMPILADOR_C=$(lista_meson $CCACHE "$CC_W")
COMPILADOR_CXX=$(lista_meson $CCACHE "$CXX_W")
ARGS_C=$(lista_meson "${OTIMIZACAO[@]}" "${DEFINES[@]}" "-I$PREFIXO/include")
cat >"$CRUZADO" <<EOF
[binaries]
c = [$COMPILADOR_C]
cpp = [$COMPILADOR_CXX]
ar = '$TRIPLO-ar'
strip = '$TRIPLO-strip'
windres = '$TRIPLO-windres'
pkgconfig = 'pkg-config'

[properties]
pkg_config_libdir = ['$PREFIXO/lib/pkgconfig', '/usr/$TRIPLO/lib/pkgconfig']
needs_exe_wrapper = true

[built-in options]
c_args = [$ARGS_C]
cpp_args = [$ARGS_C]
c_link_args = ['-L$PREFIXO/lib', '-static-libgcc']
cpp_link_args = ['-L$PREFIXO/lib', '-static-libgcc', '-static-libstdc++']

[host_machine]
system = 'windows'
cpu_family = '$FAMILIA'
cpu = '$ARQ'
endian = 'little'
EOF

export PKG_CONFIG_LIBDIR=$PREFIXO/lib/pkgconfig:/usr/$TRIPLO/lib/pkgconfig
unset PKG_CONFIG_PATH
AMBIENTE_AUTOTOOLS=(CC="$CCACHE $CC_W" CXX="$CCACHE $CXX_W" AR="$TRIPLO-ar" RANLIB="$TRIPLO-ranlib"
  CFLAGS="${OTIMIZACAO[*]} ${DEFINES[*]}" CXXFLAGS="${OTIMIZACAO[*]} ${DEFINES[*]}"
  CPPFLAGS="-I$PREFIXO/include" LDFLAGS="-L$PREFIXO/lib")

registro() { echo "[$(date -u +%T)] $*" >&2; }

# Each library's output goes to its own log in the work folder; on failure its tail is shown.
etapa() {
  local nome=$1 inicio
  shift
  [ -f "$FEITO/$nome" ] && return
  registro "$nome"
  inicio=$(date +%s)
  if ! "$@" >"$OBRA/$nome.log" 2>&1; then
    tail -n 40 "$OBRA/$nome.log" >&2
    echo "erro: $nome falhou (registro completo: $OBRA/$nome.log)" >&2
    exit 1
  fi
  # The processor time of all the steps so far, which a busy machine does not inflate.
  times >"$OBRA/tempos"
  registro "$nome: $(($(date +%s) - inicio)) s; processador até aqui: $(tail -n1 "$OBRA/tempos")"
  touch "$FEITO/$nome"
}

com_meson() {
  local nome=$1 origem=$2
  shift 2
  [ -d "$origem" ] || return 1
  rm -rf "${OBRA:?}/$nome" &&
    meson setup "$OBRA/$nome" "$origem" --cross-file "$CRUZADO" --prefix "$PREFIXO" --libdir lib \
      --default-library static -Dprefer_static="${PREFERIR_ESTATICO:-true}" --buildtype release \
      --wrap-mode nodownload "$@" &&
    ninja -C "$OBRA/$nome" -j "$JOBS" install
}

com_configure() {
  local nome=$1 origem=$2
  shift 2
  [ -d "$origem" ] || return 1
  rm -rf "${OBRA:?}/$nome" && mkdir -p "$OBRA/$nome" &&
    (cd "$OBRA/$nome" && env "${AMBIENTE_AUTOTOOLS[@]}" "$origem/configure" --host="$TRIPLO" \
      --prefix="$PREFIXO" --enable-static --disable-shared "$@") &&
    make -C "$OBRA/$nome/${SUBPASTA:-}" -j "$JOBS" && make -C "$OBRA/$nome/${SUBPASTA:-}" install
}

# The libraries' own CMake files read a relative library folder differently (libjpeg-turbo's
# against the current folder): it is given whole.
com_cmake() {
  local nome=$1 origem=$2
  shift 2
  [ -d "$origem" ] || return 1
  rm -rf "${OBRA:?}/$nome" &&
    cmake -S "$origem" -B "$OBRA/$nome" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_SYSTEM_NAME=Windows -DCMAKE_SYSTEM_PROCESSOR="$ARQ" \
    -DCMAKE_C_COMPILER="$CC_W" -DCMAKE_CXX_COMPILER="$CXX_W" -DCMAKE_RC_COMPILER="$TRIPLO-windres" \
    ${CCACHE:+-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache} \
    -DCMAKE_C_FLAGS="${OTIMIZACAO[*]} ${DEFINES[*]}" \
    -DCMAKE_FIND_ROOT_PATH="$PREFIXO;/usr/$TRIPLO" -DCMAKE_FIND_ROOT_PATH_MODE_PROGRAM=NEVER \
    -DCMAKE_FIND_ROOT_PATH_MODE_LIBRARY=ONLY -DCMAKE_FIND_ROOT_PATH_MODE_INCLUDE=ONLY \
    -DCMAKE_INSTALL_PREFIX="$PREFIXO" -DCMAKE_INSTALL_LIBDIR="$PREFIXO/lib" "$@" &&
    cmake --build "$OBRA/$nome" -j "$JOBS" --target install
}

intl() {
  $CCACHE "$CC_W" "${OTIMIZACAO[@]}" -c "$RECEITAS/intl.c" -o "$OBRA/intl.o" &&
    rm -f "$PREFIXO/lib/libintl.a" &&
    "$TRIPLO-ar" rcs "$PREFIXO/lib/libintl.a" "$OBRA/intl.o" &&
    cp "$RECEITAS/libintl.h" "$PREFIXO/include/libintl.h"
}

# zlib is Debian's mingw build (libz-mingw-w64-dev), whose pkg-config file names its folder.
etapa intl intl
etapa libffi com_configure libffi "$(fonte libffi)" --disable-docs --disable-multi-os-directory
etapa pcre2 com_configure pcre2 "$(fonte pcre2)" --enable-pcre2-8 --disable-pcre2-16 \
  --disable-pcre2-32 --disable-pcre2grep-libz --disable-pcre2grep-libbz2 --enable-unicode
etapa libpng com_configure libpng "$(fonte libpng1.6)" CPPFLAGS="-I$PREFIXO/include" \
  --disable-tools --without-binconfigs
etapa libjpeg com_cmake libjpeg "$(fonte libjpeg-turbo)" -DENABLE_SHARED=OFF -DENABLE_STATIC=ON \
  -DWITH_SIMD=OFF -DWITH_TURBOJPEG=OFF -DWITH_JAVA=OFF
# Fontconfig's files declare no entities, so expat goes without DTD processing (Debian's
# patched source also tests that switch in a way only its autotools configuration satisfies).
etapa expat com_cmake expat "$(fonte expat)/expat" -DEXPAT_SHARED_LIBS=OFF -DEXPAT_BUILD_TOOLS=OFF \
  -DEXPAT_BUILD_EXAMPLES=OFF -DEXPAT_BUILD_TESTS=OFF -DEXPAT_BUILD_DOCS=OFF -DEXPAT_DTD=OFF
etapa pixman com_meson pixman "$(fonte pixman)" -Dtests=disabled -Dgtk=disabled -Dlibpng=disabled \
  -Dopenmp=disabled
etapa freetype com_meson freetype "$(fonte freetype)" -Dzlib=system -Dpng=enabled \
  -Dharfbuzz=disabled -Dbrotli=disabled -Dbzip2=disabled -Dtests=disabled
etapa harfbuzz com_meson harfbuzz "$(fonte harfbuzz)" -Dfreetype=enabled -Dglib=disabled \
  -Dgobject=disabled -Dcairo=disabled -Dicu=disabled -Dgraphite2=disabled -Dgdi=disabled \
  -Ddirectwrite=disabled -Dtests=disabled -Ddocs=disabled -Dbenchmark=disabled \
  -Dintrospection=disabled -Dchafa=disabled
etapa fribidi com_meson fribidi "$(fonte fribidi)" -Ddocs=false
etapa fontconfig com_meson fontconfig "$(fonte fontconfig)" -Ddoc=disabled -Dtests=disabled \
  -Dtools=disabled -Dcache-build=disabled -Dnls=disabled
# GLib looks for libintl with meson's find_library, which, asked for static libraries, searches
# only the compiler's own folders; any kind found by -L serves it as well (the prefix has only
# static libraries).
PREFERIR_ESTATICO=false etapa glib com_meson glib "$(fonte glib2.0)" -Dtests=false -Dinstalled_tests=false -Dnls=disabled \
  -Dman=false -Dgtk_doc=false -Dlibmount=disabled -Dselinux=disabled -Dxattr=false \
  -Dlibelf=disabled -Dsysprof=disabled
# Debian's changes to Cairo leave its autotools inputs newer than the files generated from
# them, and make would then ask for the automake release upstream used (and gtk-doc): the
# generated files, upstream's, are dated after their inputs instead. Only the library (src/,
# with its pkg-config files) is built: Cairo's test programs are not run here. Cairo compiles
# itself with _FORTIFY_SOURCE, so whatever links it links the compiler's libssp too (its
# pkg-config file says so).
cairo() {
  local origem
  origem=$(fonte cairo) && [ -d "$origem" ] &&
    touch "$origem/aclocal.m4" && touch "$origem/configure" "$origem/config.h.in" &&
    find "$origem" -name Makefile.in -exec touch {} + &&
    SUBPASTA=src com_configure cairo "$origem" "$@" &&
    sed -i 's/^Libs.private:/Libs.private: -lssp/' "$PREFIXO/lib/pkgconfig/cairo.pc"
}
etapa cairo cairo --enable-win32 --enable-win32-font --enable-ft \
  --enable-fc --enable-png --disable-xlib --disable-xcb --disable-gtk-doc --disable-trace \
  --disable-interpreter --disable-full-testing --disable-ps --disable-pdf --disable-svg \
  --disable-script --disable-gobject --disable-symbol-lookup --disable-valgrind
etapa pango com_meson pango "$(fonte pango1.0)" -Dintrospection=disabled -Dgtk_doc=false \
  -Dinstall-tests=false -Dfontconfig=enabled -Dfreetype=enabled -Dcairo=enabled \
  -Dlibthai=disabled -Dxft=disabled \
  -Dsysprof=disabled
# Besides PNG and JPEG, the picture formats a Windows program reads without help (BMP, GIF, ICO),
# which the icon list loads from a folder as the Linux build does through Debian's loaders.
etapa gdk-pixbuf com_meson gdk-pixbuf "$(fonte gdk-pixbuf)" -Dpng=enabled -Djpeg=enabled \
  -Dtiff=disabled -Dbuiltin_loaders=png,jpeg,bmp,gif,ico -Dnative_windows_loaders=false \
  -Dgio_sniffing=false -Dman=false -Dgtk_doc=false -Dintrospection=disabled \
  -Dinstalled_tests=false -Dtests=false -Drelocatable=true
# rlottie's parser reports a malformed document with assert(): built without NDEBUG, as meson's
# release type leaves it, the process would end where the engine must refuse the document. Its
# rasteriser's thread pool is left out: the pool is a static object joining its threads when the
# library is unloaded, and at process exit Windows has already ended them, so the join never
# returns (the engine renders frames synchronously, on its caller's thread, anyway).
# rlottie's headers have no static switch: they declare every function a DLL import, which a
# static library cannot satisfy. Its installed copies declare them plain. Debian's fix to its
# stroker names glibc's ulong, which mingw-w64 lacks.
rlottie() {
  # Debian's rlottie decodes embedded pictures with Debian's stb headers and parses with
  # Debian's rapidjson (both header-only, both taken out of its source), reached through a
  # folder holding only them, so the host's /usr/include never joins a Windows compilation.
  mkdir -p "$OBRA/include-rlottie" && ln -sfn /usr/include/stb "$OBRA/include-rlottie/stb" &&
    ln -sfn /usr/include/rapidjson "$OBRA/include-rlottie/rapidjson" &&
    com_meson rlottie "$(fonte rlottie)" -Dexample=false -Dtest=false -Dmodule=false -Dlog=false \
      -Dcmake=false -Db_ndebug=true -Dthread=false -Dcpp_args="[$ARGS_C, '-Dulong=unsigned long', '-I$OBRA/include-rlottie']" &&
    sed -i 's/__declspec(dllimport)//' "$PREFIXO"/include/rlottie*.h
}
etapa rlottie rlottie

touch "$FEITO/tudo"
# Only the installed libraries are kept: the build folders, and the libraries of an older key
# for the same processor, go.
rm -rf "${OBRA:?}"
find "$CACHE" -mindepth 1 -maxdepth 1 -type d \( -name "$ARQ-*" -o -name "obra-$ARQ-*" \) \
  ! -name "$ARQ-$CHAVE" -exec rm -rf {} +
echo "$PREFIXO"
