# The controls sheet is drawn without a display, at scale 1 and zoomed by 1.5; the PNG's
# header must give the sheet's width (820) times the scale.
foreach(_caso IN ITEMS "1;820" "1.5;1230")
  list(GET _caso 0 _escala)
  list(GET _caso 1 _largura)
  add_test(NAME ControlesDesenhaFolhaNaEscala${_escala}
    COMMAND ${CMAKE_COMMAND} -DPROGRAMA=$<TARGET_FILE:orbanta-diagnostico> -DESCALA=${_escala} -DLARGURA=${_largura}
            -DSAIDA=${PROJECT_BINARY_DIR}/controles-${_escala}.png -DPARTIDA=${PROJECT_BINARY_DIR}/controles-partida
            -P ${PROJECT_SOURCE_DIR}/cmake/ConferirFolhaControles.cmake)
endforeach()
