# The gallery starts the graphics engine the way the updater does: from its own resources.
include(Recursos)
orbanta_embutir_motor(orbanta-diagnostico)

# The sheet is drawn end to end, engine start-up from the resources included, into the build.
add_test(NAME GaleriaDesenhaUmPng
  COMMAND ${CMAKE_COMMAND} -E env ProgramData=${PROJECT_BINARY_DIR}/galeria-partida
          $<TARGET_FILE:orbanta-diagnostico> galeria ${PROJECT_BINARY_DIR}/galeria.png)
