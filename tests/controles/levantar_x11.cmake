# Carrying cards out of a list with the real pointer and keyboard runs in a program of its own:
# it points the whole process at a private X server, and reads the drag picture's window back
# from the server (shape, pixels, place).
pkg_check_modules(XEXT_LEVANTAR REQUIRED IMPORTED_TARGET xext x11)
add_executable(teste_levantar_x11 ${CMAKE_CURRENT_SOURCE_DIR}/controles/x11/TesteLevantarX11.cpp)
target_include_directories(teste_levantar_x11 PRIVATE ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
target_compile_options(teste_levantar_x11 PRIVATE ${ORBANTA_AVISOS})
target_link_libraries(teste_levantar_x11 PRIVATE controles kit_de_teste PkgConfig::XEXT_LEVANTAR GTest::gtest
  GTest::gtest_main)
add_dependencies(teste_levantar_x11 skmotor)
add_dependencies(testes teste_levantar_x11)
target_compile_definitions(teste_levantar_x11 PRIVATE SKMOTOR_CAMINHO="$<TARGET_FILE:skmotor>"
  ORBANTA_RAIZ="${PROJECT_SOURCE_DIR}" ORBANTA_BUILD="${PROJECT_BINARY_DIR}")
gtest_discover_tests(teste_levantar_x11 DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300)
