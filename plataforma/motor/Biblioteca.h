// Loading a shared library by its full path, for the engine start-up.
#pragma once
#include <filesystem>
#include <string>

// Why a library did not load: the system's error code (an errno value on Linux, GetLastError
// on Windows) and the loader's own description.
struct TErroDeCarga {
  int Codigo = 0;
  std::string Descricao;
};

// Loads the library and keeps it loaded for the life of the process. On failure `erro`
// says why and the result is false.
bool CarregarBiblioteca(const std::filesystem::path& ACaminho, TErroDeCarga& AErro);

// True when neither the file nor its folder can be changed by another user (owned by us or by
// the administrator, not writable by group or others; on Windows, owned by us, SYSTEM or the
// Administrators, with no one else allowed to change it). A library is code run in the process:
// one in a shared folder that others may write must not be loaded.
bool ProtegidoDeOutrosUsuarios(const std::filesystem::path& AArquivo);
