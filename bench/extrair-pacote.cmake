# The extraction benchmark measures the run's own ExtrairPacote.
if(TARGET bench_ExtrairPacote)
  target_link_libraries(bench_ExtrairPacote PRIVATE orbanta_app)
endif()
