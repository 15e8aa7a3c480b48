# The speed-cap benchmark runs the component against the test server on the loopback.
if(TARGET bench_LimiteVelocidade)
  target_link_libraries(bench_LimiteVelocidade PRIVATE atualizacao servidor_teste)
endif()
