#include <windows.h>

#include <knownfolders.h>
#include <shlobj.h>

#include "plataforma/Ambiente.h"
#include "plataforma/TextoWindows.h"

namespace {

std::string PastaConhecida(REFKNOWNFOLDERID AId) {
  wchar_t* caminho = nullptr;
  std::string texto;
  if (SUCCEEDED(SHGetKnownFolderPath(AId, KF_FLAG_DEFAULT, nullptr, &caminho)) && caminho)
    texto = LargoParaUtf8(caminho);
  CoTaskMemFree(caminho);
  return texto;
}

std::string TempDoSistema() {
  wchar_t caminho[MAX_PATH + 1] = {};
  const DWORD n = GetTempPathW(MAX_PATH + 1, caminho);
  std::wstring_view v(caminho, n <= MAX_PATH ? n : 0);
  // The system gives the folder with a closing separator; the variable has none.
  if (v.size() > 3 && (v.back() == L'\\' || v.back() == L'/')) v.remove_suffix(1);
  return LargoParaUtf8(v);
}

// The variable when set and not empty; otherwise the system's own folder for it.
std::string VariavelOu(const char* ANome, std::string (*APadrao)()) {
  const auto v = TAmbiente::Variavel(ANome);
  if (v && !v->empty()) return *v;
  return APadrao();
}

}  // namespace

std::optional<std::string> TAmbiente::Variavel(const std::string& ANome) {
  const std::wstring nome = Utf8ParaLargo(ANome);
  SetLastError(ERROR_SUCCESS);
  DWORD n = GetEnvironmentVariableW(nome.c_str(), nullptr, 0);
  if (n == 0) {
    if (GetLastError() == ERROR_ENVVAR_NOT_FOUND) return std::nullopt;
    return std::string();
  }
  std::wstring valor(n, L'\0');
  n = GetEnvironmentVariableW(nome.c_str(), valor.data(), n);
  valor.resize(n);
  return LargoParaUtf8(valor);
}

std::string TAmbiente::ProgramData() {
  return VariavelOu("ProgramData", [] { return PastaConhecida(FOLDERID_ProgramData); });
}

std::string TAmbiente::LocalAppData() {
  return VariavelOu("LOCALAPPDATA", [] { return PastaConhecida(FOLDERID_LocalAppData); });
}

std::string TAmbiente::Temp() { return VariavelOu("TEMP", TempDoSistema); }

// Built from UTF-16: mingw's library would read a char string in the C runtime's code page.
std::filesystem::path TAmbiente::PastaTemporaria() { return std::filesystem::path(Utf8ParaLargo(Temp())); }
