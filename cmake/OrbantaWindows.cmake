# What the Windows build links instead of Debian's host packages: libzip cross-built into
# ORBANTA_TERCEIROS_WINDOWS by scripts/compilar-windows.sh, the mingw zlib of
# libz-mingw-w64-dev, the header-only libraries from their Debian sources, and GoogleTest
# built here from /usr/src/googletest.
set(ORBANTA_TERCEIROS_WINDOWS "" CACHE PATH "Prefix of the libraries cross-built for Windows")
set(ORBANTA_HTTPLIB_FONTE "" CACHE PATH "Folder with the upstream httplib.h (Debian source of cpp-httplib)")

# Everything is UTF-8 inside; the wide (UTF-16) Windows calls are named explicitly.
add_compile_definitions(UNICODE _UNICODE WIN32_LEAN_AND_MEAN NOMINMAX)
# The C runtime of mingw-w64 offers the reentrant time functions (localtime_r) on request.
add_compile_definitions(_POSIX_THREAD_SAFE_FUNCTIONS=200112L)

find_library(ORBANTA_LIBZIP NAMES libzip.a zip REQUIRED)
find_library(ORBANTA_ZLIB NAMES libz.a z REQUIRED)
find_path(ORBANTA_LIBZIP_INCLUDE zip.h REQUIRED)
add_library(orbanta_libzip INTERFACE)
target_include_directories(orbanta_libzip INTERFACE ${ORBANTA_LIBZIP_INCLUDE})
# libzip's Windows build takes its hashing and random numbers from bcrypt/advapi32.
target_link_libraries(orbanta_libzip INTERFACE ${ORBANTA_LIBZIP} ${ORBANTA_ZLIB} bcrypt advapi32)

# Binary deltas of executables: libzstd cross-built like libzip.
find_library(ORBANTA_ZSTD NAMES libzstd.a zstd REQUIRED)
find_path(ORBANTA_ZSTD_INCLUDE zstd.h REQUIRED)
add_library(orbanta_zstd INTERFACE)
target_include_directories(orbanta_zstd INTERFACE ${ORBANTA_ZSTD_INCLUDE})
target_link_libraries(orbanta_zstd INTERFACE ${ORBANTA_ZSTD})

# Ed25519 signatures: libsodium, linked statically (its header wants SODIUM_STATIC then,
# which the one source that includes it defines).
find_library(ORBANTA_SODIUM NAMES libsodium.a REQUIRED)
find_path(ORBANTA_SODIUM_INCLUDE sodium.h REQUIRED)
add_library(orbanta_sodium INTERFACE)
target_include_directories(orbanta_sodium INTERFACE ${ORBANTA_SODIUM_INCLUDE})
target_link_libraries(orbanta_sodium INTERFACE ${ORBANTA_SODIUM} advapi32)

# nlohmann-json is header-only; its headers are reached through a folder of their own so
# the host's /usr/include (glibc) never joins a Windows compilation.
add_library(orbanta_json INTERFACE)
target_include_directories(orbanta_json INTERFACE ${ORBANTA_TERCEIROS_WINDOWS}/include-json)

# The test servers compile the upstream single header of cpp-httplib over Winsock.
add_library(orbanta_httplib INTERFACE)
target_include_directories(orbanta_httplib INTERFACE ${ORBANTA_HTTPLIB_FONTE})
target_link_libraries(orbanta_httplib INTERFACE ws2_32 crypt32)
# Linked by the names the Linux build gives it.
add_library(PkgConfig::HTTPLIB ALIAS orbanta_httplib)
