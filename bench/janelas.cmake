# bench_janelas: the event loop, timers, hand-over and offscreen painting of a large form.
target_link_libraries(bench_janelas PRIVATE controles plataforma)
add_dependencies(bench_janelas skmotor)
target_compile_definitions(bench_janelas PRIVATE SKMOTOR_CAMINHO="$<TARGET_FILE:skmotor>")
