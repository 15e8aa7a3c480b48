#include <dlfcn.h>
#include <errno.h>
#include <sys/stat.h>
#include <unistd.h>

#include "plataforma/motor/Biblioteca.h"

namespace {

bool SoDoUsuario(const std::filesystem::path& AP) {
  struct stat st;
  if (lstat(AP.c_str(), &st) != 0) return false;
  return (st.st_uid == geteuid() || st.st_uid == 0) && (st.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

}  // namespace

bool CarregarBiblioteca(const std::filesystem::path& ACaminho, TErroDeCarga& AErro) {
  dlerror();
  if (dlopen(ACaminho.c_str(), RTLD_NOW | RTLD_GLOBAL)) return true;
  // dlopen sets no errno: the code is that of opening the file when it cannot be read, else
  // ENOEXEC (it is no library for this system, or one it needs is missing: the description
  // tells which).
  AErro.Codigo = ::access(ACaminho.c_str(), R_OK) != 0 ? errno : ENOEXEC;
  const char* msg = dlerror();
  AErro.Descricao = msg ? msg : "";
  return false;
}

bool ProtegidoDeOutrosUsuarios(const std::filesystem::path& AArquivo) {
  const std::filesystem::path pasta = AArquivo.has_parent_path() ? AArquivo.parent_path() : ".";
  return SoDoUsuario(AArquivo) && SoDoUsuario(pasta);
}
