# Shared build helpers. Every folder globs its own sources, so adding a file needs no
# CMake change; a folder with special needs adds *.cmake files next to its sources,
# which are included after its targets exist.

find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)

# Every build (plain, sanitizers, fuzzing, the Windows cross-builds) goes through ccache when
# it is installed: the test command compiles the tree several times, and a second clone or a
# second run of it compiles nothing that did not change.
find_program(ORBANTA_CCACHE ccache)
if(ORBANTA_CCACHE AND NOT CMAKE_C_COMPILER_LAUNCHER AND NOT CMAKE_CXX_COMPILER_LAUNCHER)
  set(CMAKE_C_COMPILER_LAUNCHER ${ORBANTA_CCACHE})
  set(CMAKE_CXX_COMPILER_LAUNCHER ${ORBANTA_CCACHE})
endif()

set(ORBANTA_AVISOS -Wall -Wextra -Wno-unused-parameter)
# A warning fails the build in CI, so none can pile up unseen; at a desk it stays a warning.
if("$ENV{CI}" STREQUAL "true")
  set(_erros_padrao ON)
else()
  set(_erros_padrao OFF)
endif()
option(ORBANTA_AVISOS_COMO_ERROS "Warnings of our own code fail the build" ${_erros_padrao})
if(ORBANTA_AVISOS_COMO_ERROS)
  list(APPEND ORBANTA_AVISOS -Werror)
endif()

# Sanitizer builds instrument everything, third-party code we compile included:
#   endereco: AddressSanitizer + UndefinedBehaviorSanitizer (leaks too), every report fatal;
#   threads:  ThreadSanitizer;
#   fuzz:     the fuzzing harnesses of fuzz/ (clang): libFuzzer's coverage, ASan + UBSan.
# Both build with -O1 and line tables only: fast enough to compile the tree twice more in
# the test command, and still precise stacks.
set(ORBANTA_SANITIZAR "" CACHE STRING "Sanitizer build: endereco, threads, fuzz or empty")
if(ORBANTA_SANITIZAR STREQUAL "endereco")
  set(_san -fsanitize=address,undefined -fno-sanitize-recover=all)
elseif(ORBANTA_SANITIZAR STREQUAL "threads")
  set(_san -fsanitize=thread)
elseif(ORBANTA_SANITIZAR STREQUAL "fuzz")
  set(_san -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all)
elseif(NOT ORBANTA_SANITIZAR STREQUAL "")
  message(FATAL_ERROR "ORBANTA_SANITIZAR: endereco, threads, fuzz or empty, not '${ORBANTA_SANITIZAR}'")
endif()
if(_san)
  add_compile_options(${_san} -fno-omit-frame-pointer -O1 -g1)
  add_link_options(${_san})
  # GCC's flow analysis misreads the sanitizers' instrumentation at -O1 and reports values as
  # maybe uninitialised that the plain build (and clang) see initialised.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    list(APPEND ORBANTA_AVISOS -Wno-maybe-uninitialized)
  endif()
endif()

function(orbanta_subdiretorio dir)
  if(EXISTS ${PROJECT_SOURCE_DIR}/${dir}/CMakeLists.txt)
    add_subdirectory(${dir})
  endif()
endfunction()

# Sources of one folder (not recursive), minus files written for other platforms.
function(orbanta_fontes saida dir)
  file(GLOB _f CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/*.c)
  if(WIN32)
    list(FILTER _f EXCLUDE REGEX "(Linux|Curl|OpenSSL|Sqlite)\\.(cpp|c)$")
  else()
    list(FILTER _f EXCLUDE REGEX "Windows\\.(cpp|c)$")
  endif()
  set(${saida} ${_f} PARENT_SCOPE)
endfunction()

# A static library from the .cpp files of the current folder (and of the folders given
# with SUBPASTAS). Includes are written from the repository root: "plataforma/Arquivos.h".
function(orbanta_biblioteca nome)
  cmake_parse_arguments(A "" "" "DEPENDE;SUBPASTAS" ${ARGN})
  orbanta_fontes(_fontes ${CMAKE_CURRENT_SOURCE_DIR})
  foreach(s IN LISTS A_SUBPASTAS)
    orbanta_fontes(_mais ${CMAKE_CURRENT_SOURCE_DIR}/${s})
    list(APPEND _fontes ${_mais})
  endforeach()
  if(_fontes)
    add_library(${nome} STATIC ${_fontes})
    target_include_directories(${nome} PUBLIC ${PROJECT_SOURCE_DIR})
    target_compile_options(${nome} PRIVATE ${ORBANTA_AVISOS})
    target_link_libraries(${nome} PUBLIC ${A_DEPENDE})
  else()
    add_library(${nome} INTERFACE)
    target_include_directories(${nome} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${nome} INTERFACE ${A_DEPENDE})
  endif()
endfunction()

function(orbanta_extras)
  file(GLOB _extras CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cmake)
  foreach(e IN LISTS _extras)
    include(${e})
  endforeach()
endfunction()
