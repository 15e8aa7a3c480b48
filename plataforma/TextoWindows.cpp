/*
 * Converts through UTF-16, since the ANSI conversion takes wide text; the first
 * WideCharToMultiByte call sizes the buffer and the second fills it.
 */
#include "plataforma/TextoWindows.h"
#include "plataforma/Texto.h"

std::string TTexto::Utf8ParaPaginaDoSistema(std::string_view ATexto) {
  const std::wstring largo = Utf8ParaLargo(ATexto);
  if (largo.empty()) return {};
  const int n = WideCharToMultiByte(CP_ACP, 0, largo.data(), int(largo.size()), nullptr, 0, nullptr, nullptr);
  std::string texto(std::size_t(n > 0 ? n : 0), '\0');
  if (n > 0) WideCharToMultiByte(CP_ACP, 0, largo.data(), int(largo.size()), texto.data(), n, nullptr, nullptr);
  return texto;
}
