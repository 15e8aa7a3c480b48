# The two builds of orbanta-diagnostico are compared on the real PE files and on packages
# served by the local test server; the Windows one comes from scripts/compilar-windows.sh.
target_link_libraries(${TESTE_ALVO} PRIVATE servidor_teste construtor_pacote)
target_compile_definitions(${TESTE_ALVO} PRIVATE
  ORBANTA_BUILD_WINDOWS="${PROJECT_SOURCE_DIR}/build-windows")
