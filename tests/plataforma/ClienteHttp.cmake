# The HTTP client and the ZIP reader are tested against the local test server and with
# packages built byte by byte.
target_link_libraries(${TESTE_ALVO} PRIVATE servidor_teste construtor_pacote)
