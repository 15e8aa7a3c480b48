# The registry of message ids refuses a number used twice, compiled in a copy with each fault
# planted, and holds every id the program defines.
add_test(NAME RegistroDeMensagensRecusaRepeticao
  COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/plataforma/conferir-mensagens.sh ${PROJECT_SOURCE_DIR} ${CMAKE_CXX_COMPILER})
