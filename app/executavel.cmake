# The updater's executable carries everything it needs: the engine library (compressed),
# the brand logo and its own version information.
include(Recursos)
if(TARGET OrbantaAtualizacao)
  orbanta_recurso(OrbantaAtualizacao LOGO_VARDEON ${PROJECT_SOURCE_DIR}/recursos/logo-vardeon.svg)
  if(TARGET skmotor)
    orbanta_embutir_motor(OrbantaAtualizacao)
  endif()
endif()
