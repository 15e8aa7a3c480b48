# The end-to-end tests run the built updater on a private X server and write family
# programs with the PE writer.
pkg_check_modules(ORBANTA_X11_TESTE REQUIRED IMPORTED_TARGET x11)
target_link_libraries(${TESTE_ALVO} PRIVATE pe_escritor PkgConfig::ORBANTA_X11_TESTE)
# The runs through a proxy use the test servers' logging proxy.
target_link_libraries(${TESTE_ALVO} PRIVATE servidor_teste)
if(TARGET OrbantaAtualizacao)
  add_dependencies(${TESTE_ALVO} OrbantaAtualizacao)
endif()
# Signed packages: keys and signatures are made by the publisher's tool.
if(TARGET orbanta-assinar)
  add_dependencies(${TESTE_ALVO} orbanta-assinar)
endif()
# Deltas: made by the publisher's tool.
if(TARGET orbanta-delta)
  add_dependencies(${TESTE_ALVO} orbanta-delta)
endif()
