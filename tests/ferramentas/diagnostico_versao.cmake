# The "versao" command is tested by running the built tool on the real PE files.
add_dependencies(${TESTE_ALVO} orbanta-diagnostico pe_reais)
target_compile_definitions(${TESTE_ALVO} PRIVATE ORBANTA_PE_REAIS="${PROJECT_BINARY_DIR}/pe_reais")
