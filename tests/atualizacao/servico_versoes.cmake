# Resolution over the network is tested against the demo version service (packages with
# HEAD and byte ranges on the loopback interface) and against the misbehaving test server
# with packages from the package builder.
target_link_libraries(${TESTE_ALVO} PRIVATE servico_versoes servidor_teste construtor_pacote)
