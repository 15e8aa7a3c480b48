# The engine library is loaded at run time by full path: build it first and tell the tests where.
add_dependencies(${TESTE_ALVO} skmotor)
target_compile_definitions(${TESTE_ALVO} PRIVATE SKMOTOR_CAMINHO="$<TARGET_FILE:skmotor>")
# Without an SVG renderer (ORBANTA_MOTOR_SVG off) the tests expect every document refused.
if(NOT ORBANTA_MOTOR_SVG)
  target_compile_definitions(${TESTE_ALVO} PRIVATE ORBANTA_MOTOR_SEM_SVG)
endif()
# The Windows alias file is read with the host's fontconfig (TesteAliasFontes.cpp).
if(NOT WIN32)
  pkg_check_modules(FONTCONFIG_TESTE REQUIRED IMPORTED_TARGET fontconfig)
  target_link_libraries(${TESTE_ALVO} PRIVATE PkgConfig::FONTCONFIG_TESTE)
endif()
