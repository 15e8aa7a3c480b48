#include <cstdio>

#include "Comandos.h"

// FIXME: the "versao" command is not written yet.
int ComandoVersao(const std::vector<std::string>& AArgs) {
  std::fputs("orbanta-diagnostico: comando \"versao\" ainda não disponível\n", stderr);
  return 2;
}
