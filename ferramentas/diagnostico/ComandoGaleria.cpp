#include <cstdio>

#include "Comandos.h"

// FIXME: the "galeria" command is not written yet.
int ComandoGaleria(const std::vector<std::string>& AArgs) {
  std::fputs("orbanta-diagnostico: comando \"galeria\" ainda não disponível\n", stderr);
  return 2;
}
