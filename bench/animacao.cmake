# bench_animacao draws with the control library, loads the engine of this build, and renders
# the peer frames with rlottie directly.
pkg_check_modules(RLOTTIE_BENCH REQUIRED IMPORTED_TARGET rlottie)
target_link_libraries(bench_animacao PRIVATE controles PkgConfig::RLOTTIE_BENCH)
add_dependencies(bench_animacao skmotor)
target_compile_definitions(bench_animacao PRIVATE SKMOTOR_CAMINHO="$<TARGET_FILE:skmotor>")
