#include <cstdio>

#include "Comandos.h"

// FIXME: the gallery needs the window layer and the engine library on Windows; until they
// are built there, the command says so instead of drawing.
int ComandoGaleria(const std::vector<std::string>&) {
  std::fputs("orbanta-diagnostico: galeria não está disponível nesta compilação\n", stderr);
  return 2;
}
