# Version information of native executables: the same version block a family program has
# (VS_VERSIONINFO), written at build time and linked into the section the version reader
# looks for (plataforma/VersaoElf.h), so the updater knows its own version and product.
#
#   orbanta_versao_elf(ALVO EMPRESA PRODUTO VERSAO)
function(orbanta_versao_elf alvo empresa produto versao)
  string(MAKE_C_IDENTIFIER "${alvo}" ident)
  set(dir ${PROJECT_BINARY_DIR}/recursos-gerados)
  set(bloco ${dir}/${ident}_versao.bin)
  add_custom_command(OUTPUT ${bloco}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${dir}
    COMMAND orbanta-bloco-versao ${bloco} ${empresa} ${produto} ${versao}
    DEPENDS orbanta-bloco-versao
    COMMENT "Bloco de versão de ${alvo}: ${produto} ${versao}" VERBATIM)
  set(fonte ${dir}/${ident}_versao.cpp)
  # The section is allocated ("a") so that no link step treats it as debugging data.
  file(GENERATE OUTPUT ${fonte} CONTENT "// Generated: version block of ${alvo}.
__asm__(\".section .orbanta.versao,\\\"a\\\"\\n.incbin \\\"${bloco}\\\"\\n.previous\\n\");
")
  add_custom_target(${ident}_versao_bloco DEPENDS ${bloco})
  add_dependencies(${alvo} ${ident}_versao_bloco)
  set_source_files_properties(${fonte} PROPERTIES OBJECT_DEPENDS "${bloco}" GENERATED TRUE)
  target_sources(${alvo} PRIVATE ${fonte})
endfunction()

if(TARGET OrbantaAtualizacao)
  orbanta_versao_elf(OrbantaAtualizacao "Vardeon Sistemas Ltda." OrbantaAtualizacao "${PROJECT_VERSION}.0")
endif()
