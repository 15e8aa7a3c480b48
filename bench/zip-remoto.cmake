# The remote ZIP probe runs against the local test server with packages built in memory.
if(TARGET bench_ZipRemoto)
  target_link_libraries(bench_ZipRemoto PRIVATE atualizacao servidor_teste construtor_pacote)
endif()
