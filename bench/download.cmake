# The download benchmark runs the component against the demo service on the loopback.
if(TARGET bench_Download)
  target_link_libraries(bench_Download PRIVATE atualizacao servico_versoes)
endif()
