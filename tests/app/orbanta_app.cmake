# The run's tests link the run's library, the demo version service (started in-process)
# and need the family's test programs for closing and reopening under Wine.
target_link_libraries(${TESTE_ALVO} PRIVATE orbanta_app)
if(TARGET servico_versoes)
  target_link_libraries(${TESTE_ALVO} PRIVATE servico_versoes)
endif()
if(TARGET programas-familia)
  add_dependencies(${TESTE_ALVO} programas-familia)
endif()
