# Reordering cards with the real pointer runs in a program of its own: it points the whole
# process at a private X server.
add_executable(teste_reordenar_x11 ${CMAKE_CURRENT_SOURCE_DIR}/controles/x11/TesteReordenarX11.cpp)
target_include_directories(teste_reordenar_x11 PRIVATE ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
target_compile_options(teste_reordenar_x11 PRIVATE ${ORBANTA_AVISOS})
target_link_libraries(teste_reordenar_x11 PRIVATE controles kit_de_teste GTest::gtest GTest::gtest_main)
add_dependencies(teste_reordenar_x11 skmotor)
add_dependencies(testes teste_reordenar_x11)
target_compile_definitions(teste_reordenar_x11 PRIVATE SKMOTOR_CAMINHO="$<TARGET_FILE:skmotor>"
  ORBANTA_RAIZ="${PROJECT_SOURCE_DIR}" ORBANTA_BUILD="${PROJECT_BINARY_DIR}")
gtest_discover_tests(teste_reordenar_x11 DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300)
