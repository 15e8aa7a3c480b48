#pragma once
#include <filesystem>
#include <string>
#include <string_view>

#ifdef _WIN32
#include "plataforma/TextoWindows.h"
#endif

// Paths travel through the program as UTF-8 text, like every other text. A path built from
// a std::string, or its string(), follows the system's narrow encoding instead: the same
// bytes on Linux, the ANSI code page on Windows, where "Área de Trabalho" comes out garbled.
// These two go through UTF-8 on every system. Neither throws: on Windows, bytes that are
// not UTF-8 (a name from an old archive) and unpaired UTF-16 halves become U+FFFD.

inline std::filesystem::path CaminhoDeUtf8(std::string_view ATexto) {
#ifdef _WIN32
  return std::filesystem::path(Utf8ParaLargo(ATexto));
#else
  return std::filesystem::path(std::string(ATexto));
#endif
}

inline std::string Utf8DoCaminho(const std::filesystem::path& ACaminho) {
#ifdef _WIN32
  return LargoParaUtf8(ACaminho.native());
#else
  return ACaminho.native();
#endif
}
