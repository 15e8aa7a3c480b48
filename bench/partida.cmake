# bench_partida embeds the engine library, like the updater, and starts it from there.
include(Recursos)
target_link_libraries(bench_partida PRIVATE partida)
orbanta_embutir_motor(bench_partida)
