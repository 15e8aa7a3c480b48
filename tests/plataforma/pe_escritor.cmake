# The version-reader tests write their PE files with the fixture writer.
target_link_libraries(${TESTE_ALVO} PRIVATE pe_escritor)
