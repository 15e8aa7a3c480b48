// The engine's fonts on Windows: the system's Segoe UI family where it is installed, the Open
// Sans faces the library carries where it is not, and nothing else.
#include <windows.h>

#include <array>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "motor/Fontes.h"
#include "motor/FontesEmbutidas.h"  // generated: kAliasFontes, the Windows alias file
#include "motor/FontesLevadas.h"    // generated: kFontesLevadas, the carried font files

namespace skm {

namespace {

namespace fs = std::filesystem;

// The system's Segoe UI faces, with its emoji and symbol fonts, as Windows names the files.
constexpr std::array kArquivosDoSistema = {L"segoeui.ttf",  L"segoeuib.ttf", L"segoeuii.ttf",  L"segoeuiz.ttf",
                                           L"segoeuil.ttf", L"seguili.ttf",  L"segoeuisl.ttf", L"seguisli.ttf",
                                           L"seguisb.ttf",  L"seguisbi.ttf", L"seguibl.ttf",   L"seguibli.ttf",
                                           L"seguiemj.ttf", L"seguisym.ttf"};

// Font files are opened by FreeType and HarfBuzz through the system's narrow (ANSI) calls: a
// path is handed over only when it is plain ASCII, if need be in its short (8.3) form.
std::optional<std::string> CaminhoAscii(const fs::path& ACaminho) {
  auto ascii = [](const std::wstring& AW) -> std::optional<std::string> {
    std::string s;
    for (wchar_t c : AW) {
      if (c == 0 || c > 0x7F) return std::nullopt;
      s.push_back(static_cast<char>(c));
    }
    return s;
  };
  if (auto s = ascii(ACaminho.native())) return s;
  std::wstring curto(MAX_PATH, L'\0');
  const DWORD n = GetShortPathNameW(ACaminho.c_str(), curto.data(), static_cast<DWORD>(curto.size()));
  if (n == 0 || n >= curto.size()) return std::nullopt;
  curto.resize(n);
  return ascii(curto);
}

bool Registrar(FcConfig* AConfig, const fs::path& AArquivo) {
  const auto caminho = CaminhoAscii(AArquivo);
  return caminho && FcConfigAppFontAddFile(AConfig, reinterpret_cast<const FcChar8*>(caminho->c_str()));
}

// The folder of this library: the carried fonts are written beside it, in the folder the
// start-up chose and keeps closed to other users.
std::optional<fs::path> PastaDaBiblioteca() {
  HMODULE eu = nullptr;
  if (!GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                          reinterpret_cast<LPCWSTR>(&PastaDaBiblioteca), &eu))
    return std::nullopt;
  std::wstring nome(MAX_PATH, L'\0');
  for (;;) {
    const DWORD n = GetModuleFileNameW(eu, nome.data(), static_cast<DWORD>(nome.size()));
    if (n == 0) return std::nullopt;
    if (n < nome.size()) {
      nome.resize(n);
      return fs::path(nome).parent_path();
    }
    nome.resize(nome.size() * 2);
  }
}

bool ConteudoIgual(const fs::path& AArquivo, const TFonteLevada& AF) {
  std::error_code erro;
  const auto tamanho = static_cast<std::uintmax_t>(AF.Fim - AF.Inicio);
  if (fs::file_size(AArquivo, erro) != tamanho || erro) return false;
  std::ifstream e(AArquivo, std::ios::binary);
  std::vector<char> lido((std::istreambuf_iterator<char>(e)), std::istreambuf_iterator<char>());
  return lido.size() == tamanho && std::memcmp(lido.data(), AF.Inicio, tamanho) == 0;
}

// The carried file on disk with exactly the carried bytes: written under a name of this process
// and moved over the old copy, so a process that reads the folder at the same time sees a whole
// file or none. A copy that another process already holds open cannot be replaced; it serves
// when its bytes are right.
std::optional<fs::path> ArquivoLevado(const fs::path& APasta, const TFonteLevada& AF) {
  const fs::path destino = APasta / AF.Nome;
  if (ConteudoIgual(destino, AF)) return destino;
  std::error_code erro;
  fs::create_directories(APasta, erro);
  const fs::path temporario = APasta / (std::string(AF.Nome) + "." + std::to_string(GetCurrentProcessId()) + ".tmp");
  {
    std::ofstream s(temporario, std::ios::binary | std::ios::trunc);
    s.write(reinterpret_cast<const char*>(AF.Inicio), AF.Fim - AF.Inicio);
    if (!s.flush()) {
      s.close();
      fs::remove(temporario, erro);
      return std::nullopt;
    }
  }
  const bool movido = MoveFileExW(temporario.c_str(), destino.c_str(), MOVEFILE_REPLACE_EXISTING) != 0;
  if (!movido) fs::remove(temporario, erro);
  if (movido || ConteudoIgual(destino, AF)) return destino;
  return std::nullopt;
}

FcConfig* Criar() {
  FcConfig* c = FcConfigCreate();
  if (!c) return nullptr;
  // No font folder is scanned, so no font cache is read or written either: the engine's faces
  // are exactly the files registered below.
  if (!FcConfigParseAndLoadFromMemory(c, reinterpret_cast<const FcChar8*>(kAliasFontes), FcTrue) ||
      !FcConfigBuildFonts(c)) {
    FcConfigDestroy(c);
    return nullptr;
  }
  std::wstring windows(MAX_PATH, L'\0');
  const UINT n = GetSystemWindowsDirectoryW(windows.data(), static_cast<UINT>(windows.size()));
  if (n > 0 && n < windows.size()) {
    windows.resize(n);
    const fs::path pasta = fs::path(windows) / L"Fonts";
    std::error_code erro;
    for (const wchar_t* nome : kArquivosDoSistema)
      if (fs::is_regular_file(pasta / nome, erro)) Registrar(c, pasta / nome);
  }
  if (const auto pasta = PastaDaBiblioteca())
    for (const TFonteLevada& f : kFontesLevadas)
      if (const auto arquivo = ArquivoLevado(*pasta / L"fontes", f)) Registrar(c, *arquivo);
  // Pango initialises fontconfig's current configuration on its first font map; left alone, that
  // would be fontconfig's default on Windows, which scans the whole Fonts folder and keeps a cache
  // of it in the user's profile. This fontconfig is linked into the engine alone, so making ours
  // the current one touches no other user of it.
  FcConfigSetCurrent(c);
  return c;
}

}  // namespace

FcConfig* ConfiguracaoDeFontes() {
  static FcConfig* config = Criar();
  return config;
}

}  // namespace skm
