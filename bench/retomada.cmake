# The resume benchmark runs the component against the demo service on the loopback.
if(TARGET bench_Retomada)
  target_link_libraries(bench_Retomada PRIVATE atualizacao servico_versoes)
endif()
