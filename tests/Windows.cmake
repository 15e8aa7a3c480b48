# The tests of the Windows build: the platform layer's non-graphical services and the
# update logic, run under Wine by ctest (the toolchain makes Wine the emulator).

# GoogleTest from the sources Debian's googletest package ships, built with the cross
# compilers.
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(BUILD_GMOCK ON CACHE BOOL "" FORCE)
add_subdirectory(/usr/src/googletest ${PROJECT_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
include(GoogleTest)

# Files that cannot hold on Windows, each with the reason.
set(_fora_plataforma
  # The window layer and its event loop stand on X11 and are not built for Windows (the
  # window hints and the desktop's file lists are X11 protocols).
  TesteJanelasArvore TesteJanelasX11 TesteLaco TesteJanelasDicas TesteListaDeUris TesteMensagens
  TesteSombraJanelaX11
  # The desktop's settings and the remote-session question are asked of the X display.
  TesteExibicao
  # Linux-side behaviour: XDG folders, /tmp, fork and /proc, POSIX permissions; their
  # Windows counterparts are tested in the *Windows.cpp files.
  TesteArquivosAmbiente TesteArquivosModos TesteProcessos
  # Runs the family's programs under Wine from Linux and maps Wine's paths back.
  TesteProcessosWine
  # The data set over SQLite needs libsqlite3, which Debian ships for Linux only.
  TesteConjuntoDadosSqlite
  # A program of its own below: it changes the user's internet settings.
  TesteClienteHttpProxy)
set(_fora_atualizacao
  # Its watchdog and progress timer run on the window layer's event loop.
  TesteCDownload
  # Run the tool through a POSIX shell; the Linux-side comparison of both builds of
  # orbanta-diagnostico runs the Windows one under Wine instead, and the Windows proxy
  # choice the command prints is tested through the client (TesteClienteHttpProxy).
  TesteComandoZipRemoto TesteComandoProxy)

# The HTTP client's TLS tests reach servers on the Linux side of the loopback, started once
# for the platform tests and stopped after them (tests/plataforma/servidores-tls.sh).
set(ORBANTA_TLS_PASTA ${PROJECT_BINARY_DIR}/servidores-tls)
add_test(NAME ServidoresTlsIniciar
  COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/plataforma/servidores-tls.sh iniciar ${ORBANTA_TLS_PASTA})
add_test(NAME ServidoresTlsParar
  COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/plataforma/servidores-tls.sh parar ${ORBANTA_TLS_PASTA})
set_tests_properties(ServidoresTlsIniciar PROPERTIES FIXTURES_SETUP servidores_tls LABELS windows)
set_tests_properties(ServidoresTlsParar PROPERTIES FIXTURES_CLEANUP servidores_tls LABELS windows)

# A test program of the Windows build from the given sources; PROPRIEDADES are ctest's
# properties for each of its tests, the rest are libraries.
function(orbanta_programa_teste_windows _nome)
  cmake_parse_arguments(ARG "" "" "FONTES;PROPRIEDADES;BIBLIOTECAS" ${ARGN})
  add_executable(${_nome} ${ARG_FONTES})
  target_include_directories(${_nome} PRIVATE ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  target_compile_options(${_nome} PRIVATE ${ORBANTA_AVISOS}
    -include ${CMAKE_CURRENT_SOURCE_DIR}/PosixNoWindows.h)
  target_link_libraries(${_nome} PRIVATE ${ARG_BIBLIOTECAS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_compile_definitions(${_nome} PRIVATE
    ORBANTA_RAIZ="${PROJECT_SOURCE_DIR}" ORBANTA_BUILD="${PROJECT_BINARY_DIR}")
  # Discovery starts each program once under Wine; a cold Wine can take a while.
  gtest_discover_tests(${_nome} DISCOVERY_TIMEOUT 120
    PROPERTIES TIMEOUT 300 LABELS windows ${ARG_PROPRIEDADES})
endfunction()

# One test program per folder, without the files that cannot hold on Windows.
function(orbanta_teste_windows pasta fora)
  file(GLOB _fontes CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${pasta}/*.cpp)
  foreach(f IN LISTS fora)
    list(FILTER _fontes EXCLUDE REGEX "/${f}\\.cpp$")
  endforeach()
  set(_propriedades "")
  if(pasta STREQUAL "plataforma")
    set(_propriedades FIXTURES_REQUIRED servidores_tls)
  endif()
  orbanta_programa_teste_windows(teste_${pasta} FONTES ${_fontes}
    PROPRIEDADES ${_propriedades} BIBLIOTECAS ${ARGN})
endfunction()

orbanta_teste_windows(plataforma "${_fora_plataforma}"
  plataforma servidor_teste construtor_pacote pe_escritor)
# The proxy tests point the current user's internet settings (Wine's registry, which every
# test of the part reads through the one Wine server) at a proxy of their own and put them
# back afterwards. Two of them at once would each put back what the other had set, and any
# other test running meanwhile would go through a proxy it does not know: they run alone.
orbanta_programa_teste_windows(teste_proxy_do_sistema
  FONTES ${CMAKE_CURRENT_SOURCE_DIR}/plataforma/TesteClienteHttpProxy.cpp
  PROPRIEDADES RUN_SERIAL TRUE
  BIBLIOTECAS plataforma servidor_teste)
orbanta_teste_windows(atualizacao "${_fora_atualizacao}"
  atualizacao servidor_teste servico_versoes construtor_pacote pe_escritor)
# The real PE files made by the cross compilers, as on Linux.
set(TESTE_ALVO teste_atualizacao)
include(${CMAKE_CURRENT_SOURCE_DIR}/atualizacao/pe_reais.cmake)

# The engine's own tests, when its library is built (MOTOR=1 in scripts/compilar-windows.sh):
# the same files as on Linux, against skmotor.dll.
if(TARGET skmotor)
  # The Windows alias file's own test reads it with the Linux host's fontconfig; here the
  # engine's use of it is tested through the engine (Motor.SegoeUiUsaAFonteDoAlias).
  orbanta_teste_windows(motor "TesteAliasFontes" plataforma)
  set(TESTE_ALVO teste_motor)
  include(${CMAKE_CURRENT_SOURCE_DIR}/motor/motor.cmake)
endif()

# The program the process tests start, terminate and wait for.
add_executable(orbanta-dorme ${CMAKE_CURRENT_SOURCE_DIR}/plataforma/DormeWindows.c)
add_dependencies(teste_plataforma orbanta-dorme)
target_compile_definitions(teste_plataforma PRIVATE ORBANTA_DORME="$<TARGET_FILE:orbanta-dorme>"
  ORBANTA_TLS_PASTA="${ORBANTA_TLS_PASTA}")
# The TLS tests trust the servers' authority through the user's certificate store.
target_link_libraries(teste_plataforma PRIVATE crypt32)

# The engine start-up. Its tests with the system's answers given by the test build as they
# are; the Linux file checks POSIX modes, owners and umasks, whose Windows counterparts (access
# lists) are in TestePartidaSkiaWindows.cpp. The test program carries a stand-in DLL as its
# engine resource, under both names, as the updater carries the engine.
include(Recursos)
add_library(orbanta-partida-dll SHARED ${CMAKE_CURRENT_SOURCE_DIR}/partida/auxiliares/BibliotecaDeTeste.c)
set_target_properties(orbanta-partida-dll PROPERTIES PREFIX "" OUTPUT_NAME skmotor-teste)
target_link_options(orbanta-partida-dll PRIVATE -static -static-libgcc)
orbanta_teste_windows(partida TestePartidaSkiaLinux partida)
orbanta_recurso(teste_partida SKMOTOR $<TARGET_FILE:orbanta-partida-dll> COMPACTAR DEPENDE orbanta-partida-dll
  TAMBEM SKMOTOR_WIN7)
target_compile_definitions(teste_partida PRIVATE SKMOTOR_CAMINHO="$<TARGET_FILE:orbanta-partida-dll>")

# Programs that start the engine as the updater does, run by the tests in folders of their own:
# one carrying the stand-in DLL, one carrying nothing and, when the engine is built, one
# carrying the engine the way the updater does.
function(orbanta_partida_real nome)
  add_executable(${nome} ${CMAKE_CURRENT_SOURCE_DIR}/partida/auxiliares/PartidaReal.cpp)
  target_compile_options(${nome} PRIVATE ${ORBANTA_AVISOS})
  target_link_libraries(${nome} PRIVATE partida)
  add_dependencies(teste_partida ${nome})
  string(MAKE_C_IDENTIFIER "${nome}" _definicao)
  string(TOUPPER "${_definicao}" _definicao)
  target_compile_definitions(teste_partida PRIVATE ${_definicao}="$<TARGET_FILE:${nome}>")
endfunction()
orbanta_partida_real(orbanta-partida-com-recurso)
orbanta_recurso(orbanta-partida-com-recurso SKMOTOR $<TARGET_FILE:orbanta-partida-dll> COMPACTAR
  DEPENDE orbanta-partida-dll TAMBEM SKMOTOR_WIN7)
orbanta_partida_real(orbanta-partida-sem-recurso)
if(TARGET skmotor)
  orbanta_partida_real(orbanta-partida-motor)
  target_compile_definitions(orbanta-partida-motor PRIVATE ORBANTA_MOTOR_REAL)
  orbanta_embutir_motor(orbanta-partida-motor)
  target_compile_definitions(teste_partida PRIVATE
    ORBANTA_MOTOR_EMBUTIDO="${PROJECT_BINARY_DIR}/recursos-gerados/skmotor-despida.dll")
endif()
