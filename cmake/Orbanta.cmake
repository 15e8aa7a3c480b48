# Shared build helpers. Every folder globs its own sources, so adding a file needs no
# CMake change; a folder with special needs adds *.cmake files next to its sources,
# which are included after its targets exist.

find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)

set(ORBANTA_AVISOS -Wall -Wextra -Wno-unused-parameter)

function(orbanta_subdiretorio dir)
  if(EXISTS ${PROJECT_SOURCE_DIR}/${dir}/CMakeLists.txt)
    add_subdirectory(${dir})
  endif()
endfunction()

# Sources of one folder (not recursive), minus files written for other platforms.
function(orbanta_fontes saida dir)
  file(GLOB _f CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/*.c)
  if(WIN32)
    list(FILTER _f EXCLUDE REGEX "(Linux|Curl)\\.(cpp|c)$")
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
