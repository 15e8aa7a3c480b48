# bench_ListaDados scrolls a card list over an SQLite table and over its own items.
target_link_libraries(bench_ListaDados PRIVATE controles)
add_dependencies(bench_ListaDados skmotor)
target_compile_definitions(bench_ListaDados PRIVATE SKMOTOR_CAMINHO="$<TARGET_FILE:skmotor>")
