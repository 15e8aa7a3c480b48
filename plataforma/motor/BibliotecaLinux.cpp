#include <dlfcn.h>

#include "plataforma/motor/Biblioteca.h"

bool CarregarBiblioteca(const std::filesystem::path& caminho, std::string& erro) {
  dlerror();
  if (dlopen(caminho.c_str(), RTLD_NOW | RTLD_GLOBAL)) return true;
  const char* msg = dlerror();
  erro = msg ? msg : "erro desconhecido";
  return false;
}
