#include <dlfcn.h>
#include <errno.h>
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

bool CarregarBiblioteca(const std::filesystem::path& caminho, TErroDeCarga& erro) {
  dlerror();
  if (dlopen(caminho.c_str(), RTLD_NOW | RTLD_GLOBAL)) return true;
  // dlopen sets no errno: the code is that of opening the file when it cannot be read, else
  // ENOEXEC (it is no library for this system, or one it needs is missing: the description
  // tells which).
  erro.Codigo = ::access(caminho.c_str(), R_OK) != 0 ? errno : ENOEXEC;
  const char* msg = dlerror();
  erro.Descricao = msg ? msg : "";
  return false;
}

bool ProtegidoDeOutrosUsuarios(const std::filesystem::path& arquivo) {
  const std::filesystem::path pasta = arquivo.has_parent_path() ? arquivo.parent_path() : ".";
  return SoDoUsuario(arquivo) && SoDoUsuario(pasta);
}
