# The drawing tests load the engine library by full path: build it first and tell them where.
add_dependencies(${TESTE_ALVO} skmotor)
target_compile_definitions(${TESTE_ALVO} PRIVATE SKMOTOR_CAMINHO="$<TARGET_FILE:skmotor>")
