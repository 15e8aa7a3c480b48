# bench_imagens runs the image cache of this build's engine against gdk-pixbuf called directly.
find_package(PkgConfig REQUIRED)
pkg_check_modules(GDKPIXBUF_BENCH REQUIRED IMPORTED_TARGET gdk-pixbuf-2.0)
target_link_libraries(bench_imagens PRIVATE controles PkgConfig::GDKPIXBUF_BENCH)
add_dependencies(bench_imagens skmotor)
target_compile_definitions(bench_imagens PRIVATE SKMOTOR_CAMINHO="$<TARGET_FILE:skmotor>")
