# The process tests run the family's test programs under Wine.
if(TARGET programas-familia)
  add_dependencies(${TESTE_ALVO} programas-familia)
endif()
