#include <cstdio>

#include "Comandos.h"

// FIXME: the drawing commands need the window layer and the engine library on Windows;
// until they are built there, each command says so instead of drawing.
namespace {

int Indisponivel(const char* AComando) {
  std::fprintf(stderr, "orbanta-diagnostico: %s não está disponível nesta compilação\n", AComando);
  return 2;
}

}  // namespace

int ComandoGaleria(const std::vector<std::string>&) { return Indisponivel("galeria"); }

int ComandoIcones(const std::vector<std::string>&) { return Indisponivel("icones"); }

int ComandoControles(const std::vector<std::string>&) { return Indisponivel("controles"); }

int ComandoListaCards(const std::vector<std::string>&) { return Indisponivel("lista-cards"); }
