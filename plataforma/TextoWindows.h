#pragma once
#include <windows.h>

#include <string>
#include <string_view>

// The program keeps text in UTF-8; the Windows calls take UTF-16. These convert at the call
// and turn a system error code into a message for logs.

inline std::wstring Utf8ParaLargo(std::string_view ATexto) {
  if (ATexto.empty()) return {};
  const int n = MultiByteToWideChar(CP_UTF8, 0, ATexto.data(), int(ATexto.size()), nullptr, 0);
  std::wstring largo(std::size_t(n > 0 ? n : 0), L'\0');
  if (n > 0) MultiByteToWideChar(CP_UTF8, 0, ATexto.data(), int(ATexto.size()), largo.data(), n);
  return largo;
}

inline std::string LargoParaUtf8(std::wstring_view ATexto) {
  if (ATexto.empty()) return {};
  const int n = WideCharToMultiByte(CP_UTF8, 0, ATexto.data(), int(ATexto.size()), nullptr, 0, nullptr, nullptr);
  std::string texto(std::size_t(n > 0 ? n : 0), '\0');
  if (n > 0) WideCharToMultiByte(CP_UTF8, 0, ATexto.data(), int(ATexto.size()), texto.data(), n, nullptr, nullptr);
  return texto;
}

// The system's text for an error code, without the line break it ends with; a module
// (winhttp.dll) holds the texts of its own codes.
inline std::string MensagemDoSistema(DWORD ACodigo, HMODULE AModulo = nullptr) {
  wchar_t* bruto = nullptr;
  const DWORD origem = AModulo ? FORMAT_MESSAGE_FROM_HMODULE : FORMAT_MESSAGE_FROM_SYSTEM;
  const DWORD n = FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | origem | FORMAT_MESSAGE_IGNORE_INSERTS, AModulo,
                                 ACodigo, 0, reinterpret_cast<wchar_t*>(&bruto), 0, nullptr);
  std::string texto;
  if (n > 0 && bruto) texto = LargoParaUtf8(std::wstring_view(bruto, n));
  if (bruto) LocalFree(bruto);
  while (!texto.empty() && (texto.back() == '\n' || texto.back() == '\r' || texto.back() == ' ' || texto.back() == '.'))
    texto.pop_back();
  if (texto.empty()) texto = "erro " + std::to_string(ACodigo);
  return texto;
}
