# bench_controles paints forms of the library's controls with the engine of this build.
target_link_libraries(bench_controles PRIVATE controles plataforma)
add_dependencies(bench_controles skmotor)
target_compile_definitions(bench_controles PRIVATE SKMOTOR_CAMINHO="$<TARGET_FILE:skmotor>")
