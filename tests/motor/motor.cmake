# The engine library is loaded at run time by full path: build it first and tell the tests where.
add_dependencies(${TESTE_ALVO} skmotor)
target_compile_definitions(${TESTE_ALVO} PRIVATE SKMOTOR_CAMINHO="$<TARGET_FILE:skmotor>")
# The engine's copy over nanosvg, when built, is compared with the engine over librsvg.
if(TARGET skmotor_nanosvg)
  add_dependencies(${TESTE_ALVO} skmotor_nanosvg)
  target_compile_definitions(${TESTE_ALVO} PRIVATE SKMOTOR_NANOSVG_CAMINHO="$<TARGET_FILE:skmotor_nanosvg>")
  target_link_libraries(${TESTE_ALVO} PRIVATE ${CMAKE_DL_LIBS})
endif()
# The Windows alias file is read with the host's fontconfig (TesteAliasFontes.cpp).
if(NOT WIN32)
  pkg_check_modules(FONTCONFIG_TESTE REQUIRED IMPORTED_TARGET fontconfig)
  target_link_libraries(${TESTE_ALVO} PRIVATE PkgConfig::FONTCONFIG_TESTE)
endif()
