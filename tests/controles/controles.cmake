# The controls draw through the engine library, loaded at run time by full path.
add_dependencies(${TESTE_ALVO} skmotor)
target_compile_definitions(${TESTE_ALVO} PRIVATE SKMOTOR_CAMINHO="$<TARGET_FILE:skmotor>")
