# Cross-compiling for Windows with Debian's mingw-w64 compilers.
#   cmake -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake -DORBANTA_WINDOWS_ARQ=i686|x86_64
# The posix flavour of the compilers is the one whose C++ library has std::thread and
# std::mutex. Executables are linked statically, so they run from any folder (and under
# Wine) without the compiler's DLLs beside them.
set(ORBANTA_WINDOWS_ARQ "i686" CACHE STRING "Windows processor: i686 or x86_64")
set_property(CACHE ORBANTA_WINDOWS_ARQ PROPERTY STRINGS i686 x86_64)
set(_triplo ${ORBANTA_WINDOWS_ARQ}-w64-mingw32)

set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_VERSION 6.2)  # Windows 8
if(ORBANTA_WINDOWS_ARQ STREQUAL "x86_64")
  set(CMAKE_SYSTEM_PROCESSOR AMD64)
else()
  set(CMAKE_SYSTEM_PROCESSOR x86)
endif()

set(CMAKE_C_COMPILER ${_triplo}-gcc-posix)
set(CMAKE_CXX_COMPILER ${_triplo}-g++-posix)
set(CMAKE_RC_COMPILER ${_triplo}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${_triplo} ${ORBANTA_TERCEIROS_WINDOWS})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Windows 8 is the oldest system the programs run on: its API declarations are visible.
add_compile_definitions(_WIN32_WINNT=0x0602 WINVER=0x0602)
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")

# Test discovery and ctest run the executables through Wine.
find_program(ORBANTA_WINE NAMES wine wine64)
if(ORBANTA_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${ORBANTA_WINE})
endif()
