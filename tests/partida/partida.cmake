# The start-up extracts the engine library from the test program's own resources: embed it
# under both names, the second for the branch taken before Windows 8.
include(Recursos)
orbanta_embutir_motor(${TESTE_ALVO})
orbanta_recurso(${TESTE_ALVO} SKMOTOR_WIN7 $<TARGET_FILE:skmotor> COMPACTAR DEPENDE skmotor)
target_compile_definitions(${TESTE_ALVO} PRIVATE SKMOTOR_CAMINHO="$<TARGET_FILE:skmotor>")
