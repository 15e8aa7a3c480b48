# The controls driven by the real pointer under a private Xvfb, through XTest.
pkg_check_modules(XTST_CONTROLES REQUIRED IMPORTED_TARGET xtst)
target_link_libraries(${TESTE_ALVO} PRIVATE PkgConfig::XTST_CONTROLES)
