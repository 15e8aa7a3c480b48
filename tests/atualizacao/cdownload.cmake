# The download tests use the family's test programs (a package must never replace one).
if(TARGET programas-familia)
  add_dependencies(${TESTE_ALVO} programas-familia)
endif()
