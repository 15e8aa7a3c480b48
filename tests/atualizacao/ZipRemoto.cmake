# The remote ZIP probe is tested against the local test server with packages built here.
target_link_libraries(${TESTE_ALVO} PRIVATE servidor_teste construtor_pacote)
# The zip-remoto command is tested by running the built tool.
add_dependencies(${TESTE_ALVO} orbanta-diagnostico)
