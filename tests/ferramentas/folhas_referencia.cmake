# The reference sheets are read and their differences written with cairo directly, apart from
# the engine whose drawing they judge.
if(NOT TARGET PkgConfig::CAIRO_FOLHAS)
  pkg_check_modules(CAIRO_FOLHAS REQUIRED IMPORTED_TARGET cairo)
endif()
target_link_libraries(${TESTE_ALVO} PRIVATE PkgConfig::CAIRO_FOLHAS)
