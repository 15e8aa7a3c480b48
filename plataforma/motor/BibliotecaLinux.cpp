#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

#include "plataforma/motor/Biblioteca.h"

namespace {

bool SoDoUsuario(const std::filesystem::path& p) {
  struct stat st;
  if (lstat(p.c_str(), &st) != 0) return false;
  return (st.st_uid == geteuid() || st.st_uid == 0) && (st.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

}  // namespace

bool CarregarBiblioteca(const std::filesystem::path& caminho, std::string& erro) {
  dlerror();
  if (dlopen(caminho.c_str(), RTLD_NOW | RTLD_GLOBAL)) return true;
  const char* msg = dlerror();
  erro = msg ? msg : "erro desconhecido";
  return false;
}

bool ProtegidoDeOutrosUsuarios(const std::filesystem::path& arquivo) {
  const std::filesystem::path pasta = arquivo.has_parent_path() ? arquivo.parent_path() : ".";
  return SoDoUsuario(arquivo) && SoDoUsuario(pasta);
}
