# bench_lista builds the main window's card list and loads the engine of this build.
target_link_libraries(bench_lista PRIVATE controles)
add_dependencies(bench_lista skmotor)
target_compile_definitions(bench_lista PRIVATE SKMOTOR_CAMINHO="$<TARGET_FILE:skmotor>")
