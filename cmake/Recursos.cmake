# Resources embedded in an executable: data linked in at build time and found at run time by
# name through plataforma/Recursos.h.
#
#   orbanta_recurso(ALVO NOME ARQUIVO [COMPACTAR] [DEPENDE alvo...])
#     links ARQUIVO into ALVO under NOME. COMPACTAR stores it in the engine-library format
#     (8-byte little-endian size, then one zlib stream). DEPENDE names targets that produce
#     ARQUIVO (a generator expression such as $<TARGET_FILE:skmotor> is fine as ARQUIVO).
#   orbanta_embutir_motor(ALVO)
#     embeds the engine library under the name the start-up looks for.
include_guard(GLOBAL)

pkg_check_modules(ORBANTA_ZLIB_RECURSOS REQUIRED IMPORTED_TARGET GLOBAL zlib)
add_executable(orbanta-compactar-recurso ${CMAKE_CURRENT_LIST_DIR}/recursos/CompactarRecurso.cpp)
target_link_libraries(orbanta-compactar-recurso PRIVATE PkgConfig::ORBANTA_ZLIB_RECURSOS)

function(orbanta_recurso alvo nome arquivo)
  cmake_parse_arguments(A "COMPACTAR" "" "DEPENDE" ${ARGN})
  string(MAKE_C_IDENTIFIER "${alvo}_${nome}" ident)
  set(dir ${PROJECT_BINARY_DIR}/recursos-gerados)
  set(dados ${arquivo})
  if(A_COMPACTAR)
    set(dados ${dir}/${ident}.z)
    add_custom_command(OUTPUT ${dados}
      COMMAND orbanta-compactar-recurso ${arquivo} ${dados}
      DEPENDS orbanta-compactar-recurso ${A_DEPENDE}
      COMMENT "Compactando o recurso ${nome}" VERBATIM)
  endif()
  # The bytes are pulled in by the assembler; the object is rebuilt whenever they change.
  set(fonte ${dir}/${ident}.cpp)
  file(GENERATE OUTPUT ${fonte} CONTENT "// Generated: resource ${nome}.
#include \"plataforma/Recursos.h\"
__asm__(\".section .rodata\\n.balign 16\\n.hidden orb_rec_${ident}_i\\n.globl orb_rec_${ident}_i\\norb_rec_${ident}_i:\\n\"
        \".incbin \\\"${dados}\\\"\\n.hidden orb_rec_${ident}_f\\n.globl orb_rec_${ident}_f\\norb_rec_${ident}_f:\\n.previous\\n\");
extern \"C\" const std::uint8_t orb_rec_${ident}_i[], orb_rec_${ident}_f[];
static const TRegistroRecurso kRegistro(\"${nome}\", orb_rec_${ident}_i, orb_rec_${ident}_f);
")
  set(deps ${dados})
  if(NOT A_COMPACTAR)
    list(APPEND deps ${A_DEPENDE})
  endif()
  add_custom_target(${ident}_dados DEPENDS ${dados})
  add_dependencies(${alvo} ${ident}_dados)
  set_source_files_properties(${fonte} PROPERTIES OBJECT_DEPENDS "${dados}" GENERATED TRUE)
  target_sources(${alvo} PRIVATE ${fonte})
endfunction()

function(orbanta_embutir_motor alvo)
  orbanta_recurso(${alvo} SKMOTOR $<TARGET_FILE:skmotor> COMPACTAR DEPENDE skmotor)
endfunction()
