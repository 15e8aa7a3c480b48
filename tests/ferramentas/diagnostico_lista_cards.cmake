# The "lista-cards" command is driven on a private X server through XTest.
if(NOT TARGET PkgConfig::XTST)
  pkg_check_modules(XTST REQUIRED IMPORTED_TARGET xtst)
endif()
target_link_libraries(${TESTE_ALVO} PRIVATE PkgConfig::XTST X11)
add_dependencies(${TESTE_ALVO} orbanta-diagnostico)
