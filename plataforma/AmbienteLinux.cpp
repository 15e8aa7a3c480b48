#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

#include "plataforma/Ambiente.h"

namespace {

std::string NaoVazia(const char* ANome) {
  const char* v = std::getenv(ANome);
  return v ? std::string(v) : std::string();
}

std::string PastaPessoal() {
  std::string casa = NaoVazia("HOME");
  if (!casa.empty()) return casa;
  if (const passwd* pw = ::getpwuid(::geteuid()); pw && pw->pw_dir) return pw->pw_dir;
  return "/";
}

// The Windows variable when it is set; otherwise the XDG variable; otherwise the XDG
// default under the home folder. Empty counts as unset, as the XDG rules say.
std::string ComEquivalente(const char* AWindows, const char* AXdg, const char* APadrao) {
  std::string v = NaoVazia(AWindows);
  if (!v.empty()) return v;
  if (AXdg) {
    v = NaoVazia(AXdg);
    if (!v.empty()) return v;
  }
  if (APadrao[0] == '/') return APadrao;
  return (std::filesystem::path(PastaPessoal()) / APadrao).string();
}

}  // namespace

std::optional<std::string> TAmbiente::Variavel(const std::string& ANome) {
  const char* v = std::getenv(ANome.c_str());
  if (!v) return std::nullopt;
  return std::string(v);
}

std::string TAmbiente::ProgramData() { return ComEquivalente("ProgramData", "XDG_STATE_HOME", ".local/state"); }

std::string TAmbiente::LocalAppData() { return ComEquivalente("LOCALAPPDATA", "XDG_DATA_HOME", ".local/share"); }

std::string TAmbiente::Temp() { return ComEquivalente("TEMP", "TMPDIR", "/tmp"); }

std::filesystem::path TAmbiente::PastaTemporaria() { return std::filesystem::path(Temp()); }
