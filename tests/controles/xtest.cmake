# The button's and the badge's pointer tests drive the real pointer under a private Xvfb
# through XTest.
pkg_check_modules(XTST_CONTROLES REQUIRED IMPORTED_TARGET xtst x11)
target_link_libraries(${TESTE_ALVO} PRIVATE PkgConfig::XTST_CONTROLES)
