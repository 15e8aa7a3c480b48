# Resolution over the network is tested against the demo version service, which serves
# packages with HEAD and byte ranges on the loopback interface.
target_link_libraries(${TESTE_ALVO} PRIVATE servico_versoes)
