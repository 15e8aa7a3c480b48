# Real Windows executables made by the mingw-w64 cross compilers and windres, so the
# version reader is checked against files it did not write itself. Each resource script
# in pe/ becomes <nome>_x86.exe and <nome>_x64.exe; two more have no resource at all.
find_program(ORBANTA_WINDRES_32 i686-w64-mingw32-windres REQUIRED)
find_program(ORBANTA_WINDRES_64 x86_64-w64-mingw32-windres REQUIRED)
find_program(ORBANTA_GCC_32 i686-w64-mingw32-gcc REQUIRED)
find_program(ORBANTA_GCC_64 x86_64-w64-mingw32-gcc REQUIRED)

set(_pe_dir ${PROJECT_BINARY_DIR}/pe_reais)
set(_pe_fonte ${CMAKE_CURRENT_SOURCE_DIR}/atualizacao/pe)
file(GLOB _pe_rcs CONFIGURE_DEPENDS ${_pe_fonte}/*.rc)
set(_pe_saidas "")
foreach(_arq IN ITEMS x86 x64)
  if(_arq STREQUAL "x86")
    set(_windres ${ORBANTA_WINDRES_32})
    set(_gcc ${ORBANTA_GCC_32})
  else()
    set(_windres ${ORBANTA_WINDRES_64})
    set(_gcc ${ORBANTA_GCC_64})
  endif()
  foreach(_rc IN LISTS _pe_rcs)
    get_filename_component(_n ${_rc} NAME_WE)
    set(_obj ${_pe_dir}/${_n}_${_arq}.res.o)
    set(_exe ${_pe_dir}/${_n}_${_arq}.exe)
    add_custom_command(OUTPUT ${_exe}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${_pe_dir}
      COMMAND ${_windres} ${_rc} -O coff -o ${_obj}
      COMMAND ${_gcc} -Os -s ${_pe_fonte}/programa.c ${_obj} -o ${_exe}
      DEPENDS ${_rc} ${_pe_fonte}/programa.c
      COMMENT "PE de teste ${_n}_${_arq}.exe" VERBATIM)
    list(APPEND _pe_saidas ${_exe})
  endforeach()
  set(_exe ${_pe_dir}/sem_versao_${_arq}.exe)
  add_custom_command(OUTPUT ${_exe}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${_pe_dir}
    COMMAND ${_gcc} -Os -s ${_pe_fonte}/programa.c -o ${_exe}
    DEPENDS ${_pe_fonte}/programa.c
    COMMENT "PE de teste sem_versao_${_arq}.exe" VERBATIM)
  list(APPEND _pe_saidas ${_exe})
endforeach()
add_custom_target(pe_reais DEPENDS ${_pe_saidas})

add_dependencies(${TESTE_ALVO} pe_reais)
target_compile_definitions(${TESTE_ALVO} PRIVATE ORBANTA_PE_REAIS="${_pe_dir}")
target_link_libraries(${TESTE_ALVO} PRIVATE pe_escritor)
