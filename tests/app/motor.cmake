# Tests that paint the main window load the engine library by full path.
if(TARGET skmotor)
  add_dependencies(${TESTE_ALVO} skmotor)
  target_compile_definitions(${TESTE_ALVO} PRIVATE SKMOTOR_CAMINHO="$<TARGET_FILE:skmotor>")
endif()
