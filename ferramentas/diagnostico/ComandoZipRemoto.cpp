#include <cstdio>

#include "Comandos.h"

// FIXME: the "zip-remoto" command is not written yet.
int ComandoZipRemoto(const std::vector<std::string>& AArgs) {
  std::fputs("orbanta-diagnostico: comando \"zip-remoto\" ainda não disponível\n", stderr);
  return 2;
}
