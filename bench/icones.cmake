# bench_icones generates icon-list sizes through the engine of this build.
target_link_libraries(bench_icones PRIVATE controles)
add_dependencies(bench_icones skmotor)
target_compile_definitions(bench_icones PRIVATE SKMOTOR_CAMINHO="$<TARGET_FILE:skmotor>")
