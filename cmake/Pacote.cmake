# The Debian package (cpack -G DEB, through scripts/pacote-deb.sh): the updater, the
# diagnostics tool on the PATH, the launcher and desktop entry that start the updater in the
# machine's programs folder, the icon, the fontconfig alias and the settings file.
# Dependencies are computed from the binaries by dpkg-shlibdeps, so they follow the links.
include(GNUInstallDirs)

set(_pacote ${PROJECT_SOURCE_DIR}/recursos/pacote)
set(_doc ${CMAKE_INSTALL_DATADIR}/doc/orbanta-atualizacao)
set(_privado lib/orbanta-atualizacao)

if(TARGET OrbantaAtualizacao)
  # Not on the PATH: the launcher copies it into the programs folder, since the updater
  # updates the folder it runs from.
  install(TARGETS OrbantaAtualizacao RUNTIME DESTINATION ${_privado})
endif()
if(TARGET skmotor)
  # The updater carries this engine compressed inside itself and loads its own copy; it is
  # installed beside it so that the package's dependencies are computed from the libraries
  # the engine links (Cairo, Pango, librsvg, rlottie) as well.
  install(TARGETS skmotor LIBRARY DESTINATION ${_privado} NAMELINK_SKIP)
endif()
if(TARGET orbanta-diagnostico)
  install(TARGETS orbanta-diagnostico RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()
install(PROGRAMS ${_pacote}/orbanta-atualizacao.sh DESTINATION ${CMAKE_INSTALL_BINDIR}
        RENAME orbanta-atualizacao)
install(FILES ${_pacote}/orbanta-atualizacao.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${_pacote}/orbanta-atualizacao.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
# The engine loads the alias itself; the copy here lets a person enable it system-wide.
install(FILES ${PROJECT_SOURCE_DIR}/recursos/fontes/orbanta-fontes.conf
        DESTINATION ${CMAKE_INSTALL_DATADIR}/fontconfig/conf.avail RENAME 61-orbanta-fontes.conf)
install(FILES ${_pacote}/orbanta-atualizacao.conf DESTINATION /etc)
install(FILES ${_pacote}/copyright DESTINATION ${_doc})

# Debian wants the changelog compressed reproducibly (no name, no time stamp in the gzip).
configure_file(${_pacote}/changelog.in ${PROJECT_BINARY_DIR}/pacote/changelog @ONLY)
add_custom_command(OUTPUT ${PROJECT_BINARY_DIR}/pacote/changelog.gz
  COMMAND gzip -9nkf ${PROJECT_BINARY_DIR}/pacote/changelog
  DEPENDS ${PROJECT_BINARY_DIR}/pacote/changelog VERBATIM)
add_custom_target(pacote_changelog ALL DEPENDS ${PROJECT_BINARY_DIR}/pacote/changelog.gz)
install(FILES ${PROJECT_BINARY_DIR}/pacote/changelog.gz DESTINATION ${_doc})
file(WRITE ${PROJECT_BINARY_DIR}/pacote/conffiles "/etc/orbanta-atualizacao.conf\n")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME orbanta-atualizacao)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Vardeon Sistemas Ltda.")
set(CPACK_PACKAGE_CONTACT "Vardeon Sistemas Ltda. <suporte@vardeon.com.br>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "updater for the Orbanta point-of-sale programs")
set(CPACK_PACKAGE_DESCRIPTION "Keeps the Orbanta programs of a workstation's programs folder
up to date: one start is one unattended run that checks the version service,
downloads and verifies the new packages, closes the running programs, swaps the
executables and starts them again. Includes orbanta-diagnostico, the
command-line diagnostics tool.")
set(CPACK_PACKAGE_DIRECTORY ${PROJECT_BINARY_DIR})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# What the binaries do not link but use: the fonts the interface is drawn with, and Wine,
# which runs the family's programs when they are started again.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-open-sans, fonts-noto-color-emoji, fontconfig")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "wine")
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA ${PROJECT_BINARY_DIR}/pacote/conffiles)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)

add_test(NAME PacoteDebianConteudoDependenciasLintian
  COMMAND bash ${PROJECT_SOURCE_DIR}/tests/pacote/conferir-pacote.sh ${PROJECT_BINARY_DIR})
set_tests_properties(PacoteDebianConteudoDependenciasLintian PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 300)
add_test(NAME PacoteLancadorLeConfiguracaoSemExecutar
  COMMAND bash ${PROJECT_SOURCE_DIR}/tests/pacote/conferir-lancador.sh ${_pacote}/orbanta-atualizacao.sh)
