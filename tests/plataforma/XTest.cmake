# The window-system tests drive the real pointer and keyboard under Xvfb through XTest.
pkg_check_modules(XTST REQUIRED IMPORTED_TARGET xtst)
target_link_libraries(${TESTE_ALVO} PRIVATE PkgConfig::XTST)
