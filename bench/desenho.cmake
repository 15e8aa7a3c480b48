# bench_desenho paints with the control library and loads the engine of this build.
target_link_libraries(bench_desenho PRIVATE controles)
add_dependencies(bench_desenho skmotor)
target_compile_definitions(bench_desenho PRIVATE SKMOTOR_CAMINHO="$<TARGET_FILE:skmotor>")
