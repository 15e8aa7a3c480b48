# The two builds of orbanta-diagnostico are compared on the real PE files and on packages
# served by the local test server; the Windows ones (x86-64 and i686) come from
# scripts/compilar-windows.sh.
target_link_libraries(${TESTE_ALVO} PRIVATE servidor_teste construtor_pacote)
target_compile_definitions(${TESTE_ALVO} PRIVATE
  ORBANTA_BUILD_WINDOWS="${PROJECT_SOURCE_DIR}/build-windows"
  ORBANTA_BUILD_WINDOWS32="${PROJECT_SOURCE_DIR}/build-windows-32")
