# Resources embedded in an executable: data linked in at build time and found at run time by
# name through plataforma/Recursos.h.
#
#   orbanta_recurso(ALVO NOME ARQUIVO [COMPACTAR] [DEPENDE alvo...] [TAMBEM nome...])
#     links ARQUIVO into ALVO under NOME. COMPACTAR stores it in the engine-library format
#     (8-byte little-endian size, then one zlib stream). DEPENDE names targets that produce
#     ARQUIVO (a generator expression such as $<TARGET_FILE:skmotor> is fine as ARQUIVO).
#     TAMBEM gives the same bytes further names, without a second copy.
#   orbanta_embutir_motor(ALVO)
#     embeds the engine library under the name the start-up looks for (on Windows also under
#     the name it looks for before Windows 8: the one DLL serves both).
#
# On Linux the bytes are pulled in by the assembler and registered by name before main. On
# Windows they are RCDATA resources of the executable, found with FindResourceW; the resource
# section of a target is written here in assembler (see _orbanta_recursos_windows).
include_guard(GLOBAL)

set(_fonte_compactar ${CMAKE_CURRENT_LIST_DIR}/recursos/CompactarRecurso.cpp)
if(WIN32)
  # The tool runs at build time, so it is built for the machine that builds, with its
  # compiler and its zlib, whatever the target system.
  find_program(ORBANTA_CXX_NATIVO NAMES c++ g++ REQUIRED)
  # Cached: the guard above keeps other folders from reading this file again.
  set(ORBANTA_COMPACTAR ${PROJECT_BINARY_DIR}/nativo/orbanta-compactar-recurso CACHE INTERNAL "")
  add_custom_command(OUTPUT ${ORBANTA_COMPACTAR}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/nativo
    COMMAND ${ORBANTA_CXX_NATIVO} -O2 -std=c++17 ${_fonte_compactar} -o ${ORBANTA_COMPACTAR} -lz
    DEPENDS ${_fonte_compactar} COMMENT "Compilando orbanta-compactar-recurso para esta máquina" VERBATIM)
  add_custom_target(orbanta-compactar-recurso DEPENDS ${ORBANTA_COMPACTAR})
else()
  pkg_check_modules(ORBANTA_ZLIB_RECURSOS REQUIRED IMPORTED_TARGET GLOBAL zlib)
  add_executable(orbanta-compactar-recurso ${_fonte_compactar})
  target_link_libraries(orbanta-compactar-recurso PRIVATE PkgConfig::ORBANTA_ZLIB_RECURSOS)
  set(ORBANTA_COMPACTAR $<TARGET_FILE:orbanta-compactar-recurso> CACHE INTERNAL "")
endif()

function(orbanta_recurso alvo nome arquivo)
  cmake_parse_arguments(A "COMPACTAR" "" "DEPENDE;TAMBEM" ${ARGN})
  string(MAKE_C_IDENTIFIER "${alvo}_${nome}" ident)
  set(dir ${PROJECT_BINARY_DIR}/recursos-gerados)
  set(dados ${arquivo})
  if(A_COMPACTAR)
    set(dados ${dir}/${ident}.z)
    add_custom_command(OUTPUT ${dados}
      COMMAND ${ORBANTA_COMPACTAR} ${arquivo} ${dados}
      DEPENDS orbanta-compactar-recurso ${ORBANTA_COMPACTAR} ${A_DEPENDE}
      COMMENT "Compactando o recurso ${nome}" VERBATIM)
  endif()
  set(deps ${dados})
  if(NOT A_COMPACTAR)
    list(APPEND deps ${A_DEPENDE})
  endif()
  add_custom_target(${ident}_dados DEPENDS ${dados})
  add_dependencies(${alvo} ${ident}_dados)
  if(WIN32)
    _orbanta_recursos_windows(${alvo} ${nome} "${dados}" "${A_TAMBEM}")
    return()
  endif()
  # The bytes are pulled in by the assembler; the object is rebuilt whenever they change.
  set(fonte ${dir}/${ident}.cpp)
  set(registros "")
  foreach(n IN ITEMS ${nome} ${A_TAMBEM})
    string(APPEND registros "static const TRegistroRecurso kRegistro_${n}(\"${n}\", orb_rec_${ident}_i, orb_rec_${ident}_f);\n")
  endforeach()
  file(GENERATE OUTPUT ${fonte} CONTENT "// Generated: resource ${nome}.
#include \"plataforma/Recursos.h\"
__asm__(\".section .rodata\\n.balign 16\\n.hidden orb_rec_${ident}_i\\n.globl orb_rec_${ident}_i\\norb_rec_${ident}_i:\\n\"
        \".incbin \\\"${dados}\\\"\\n.hidden orb_rec_${ident}_f\\n.globl orb_rec_${ident}_f\\norb_rec_${ident}_f:\\n.previous\\n\");
extern \"C\" const std::uint8_t orb_rec_${ident}_i[], orb_rec_${ident}_f[];
${registros}")
  set_source_files_properties(${fonte} PROPERTIES OBJECT_DEPENDS "${dados}" GENERATED TRUE)
  target_sources(${alvo} PRIVATE ${fonte})
endfunction()

# Windows: every resource of a target goes into one resource section, written once the
# target's folder has been read. The section is a tree (type RCDATA, then the names in
# ascending order, then one language) whose leaves give the address and size of the bytes;
# names of the same bytes share one leaf, so the bytes are in the file once. windres cannot
# share them, and GNU ld's merging of several resource sections does not expect shared data
# (it aborts): a target with these resources takes all its resources from here, none from an
# .rc file.
function(_orbanta_recursos_windows alvo nome dados tambem)
  foreach(n IN ITEMS ${nome} ${tambem})
    if(NOT n MATCHES "^[A-Z][A-Z0-9_]*$")
      # The system looks names up in capitals; the tree must hold them so to be searched.
      message(FATAL_ERROR "recurso ${n}: use só maiúsculas, algarismos e _")
    endif()
  endforeach()
  get_property(lista TARGET ${alvo} PROPERTY ORBANTA_RECURSOS_WINDOWS)
  if(NOT lista)
    # A deferred call reads its arguments when it runs: the target's name goes in as text.
    cmake_language(EVAL CODE "cmake_language(DEFER CALL _orbanta_gerar_secao_windows [[${alvo}]])")
  endif()
  list(LENGTH lista indice)
  set_property(TARGET ${alvo} APPEND PROPERTY ORBANTA_RECURSOS_WINDOWS "${indice}")
  set_property(TARGET ${alvo} PROPERTY ORBANTA_RECURSO_DADOS_${indice} "${dados}")
  foreach(n IN ITEMS ${nome} ${tambem})
    set_property(TARGET ${alvo} APPEND PROPERTY ORBANTA_RECURSOS_NOMES "${n}")
    set_property(TARGET ${alvo} PROPERTY ORBANTA_RECURSO_DE_${n} "${indice}")
  endforeach()
endfunction()

function(_orbanta_gerar_secao_windows alvo)
  get_property(blocos TARGET ${alvo} PROPERTY ORBANTA_RECURSOS_WINDOWS)
  get_property(nomes TARGET ${alvo} PROPERTY ORBANTA_RECURSOS_NOMES)
  # Named entries are searched by binary search: ascending order of their UTF-16 units, which
  # for these names is the order of their bytes.
  list(SORT nomes COMPARE STRING)
  list(LENGTH nomes quantos)
  set(s "/* Generated: the resource section of ${alvo}. */\n  .section .rsrc,\"dr\"\nraiz:\n")
  string(APPEND s "  .long 0, 0\n  .short 0, 0, 0, 1\n  .long 10, 0x80000000 + (tipo - raiz)\n")
  string(APPEND s "tipo:\n  .long 0, 0\n  .short 0, 0, ${quantos}, 0\n")
  foreach(n IN LISTS nomes)
    string(APPEND s "  .long 0x80000000 + (nome_${n} - raiz), 0x80000000 + (lingua_${n} - raiz)\n")
  endforeach()
  set(dados_asm "")
  set(folhas "")
  set(textos "")
  foreach(n IN LISTS nomes)
    get_property(i TARGET ${alvo} PROPERTY ORBANTA_RECURSO_DE_${n})
    # One language, neutral; its only entry is the leaf of the bytes.
    string(APPEND s "lingua_${n}:\n  .long 0, 0\n  .short 0, 0, 0, 1\n  .long 0, folha_${i} - raiz\n")
    string(LENGTH "${n}" comprimento)
    string(REGEX REPLACE "(.)" "'\\1'," letras "${n}")
    string(REGEX REPLACE ",$" "" letras "${letras}")
    string(APPEND textos "nome_${n}:\n  .short ${comprimento}\n  .short ${letras}\n")
  endforeach()
  foreach(i IN LISTS blocos)
    get_property(d TARGET ${alvo} PROPERTY ORBANTA_RECURSO_DADOS_${i})
    string(APPEND folhas "folha_${i}:\n  .rva dados_${i}\n  .long dados_${i}_fim - dados_${i}, 0, 0\n")
    string(APPEND dados_asm "  .balign 8\ndados_${i}:\n  .incbin \"${d}\"\ndados_${i}_fim:\n")
    list(APPEND todos "${d}")
  endforeach()
  string(APPEND s "${textos}  .balign 8\n${folhas}${dados_asm}  .balign 8\n")
  string(MAKE_C_IDENTIFIER "${alvo}" ident)
  set(fonte ${PROJECT_BINARY_DIR}/recursos-gerados/${ident}.rsrc.s)
  file(GENERATE OUTPUT ${fonte} CONTENT "${s}")
  # Compiled by the C compiler as plain assembler (-x assembler: no preprocessor, so a forced
  # include of the target stays out).
  set_source_files_properties(${fonte} PROPERTIES OBJECT_DEPENDS "${todos}" GENERATED TRUE LANGUAGE C
    COMPILE_OPTIONS "-x;assembler")
  target_sources(${alvo} PRIVATE ${fonte})
endfunction()

function(orbanta_embutir_motor alvo)
  if(WIN32)
    # The DLL is built with its debugging information; the copy the executable carries goes
    # without it. It uses nothing that Windows 7 lacks (its imports were checked against
    # it), so it is also the build for before Windows 8.
    set(despida ${PROJECT_BINARY_DIR}/recursos-gerados/skmotor-despida.dll)
    if(NOT TARGET skmotor-despida)
      add_custom_command(OUTPUT ${despida}
        COMMAND ${CMAKE_STRIP} --strip-all -o ${despida} $<TARGET_FILE:skmotor>
        DEPENDS skmotor COMMENT "Tirando a depuração de skmotor.dll" VERBATIM)
      add_custom_target(skmotor-despida DEPENDS ${despida})
    endif()
    orbanta_recurso(${alvo} SKMOTOR ${despida} COMPACTAR DEPENDE skmotor-despida ${despida} TAMBEM SKMOTOR_WIN7)
  else()
    orbanta_recurso(${alvo} SKMOTOR $<TARGET_FILE:skmotor> COMPACTAR DEPENDE skmotor)
  endif()
endfunction()
