/*
 * Linux side of Info: the kernel release and machine come from uname, and the display name comes
 * from os-release, falling back to "Linux".
 */
#include <sys/utsname.h>

#include <fstream>
#include <sstream>

#include "plataforma/SistemaOperacional.h"

namespace {

std::string LerTexto(const char* ACaminho) {
  std::ifstream f(ACaminho);
  // A missing or unreadable file gives empty text, which sends the caller to the second location.
  if (!f) return {};
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

}  // namespace

TInfoSistema TSistemaOperacional::Info() {
  TInfoSistema info;
  utsname u{};
  if (::uname(&u) == 0) {
    info.Kernel = u.release;
    info.Maquina = u.machine;
    info.Sistema64 = Maquina64(info.Maquina);
  }
  // os-release may live in either place; /etc takes precedence.
  std::string texto = LerTexto("/etc/os-release");
  if (texto.empty()) texto = LerTexto("/usr/lib/os-release");
  info.Nome = NomeDoOsRelease(texto);
  if (info.Nome.empty()) info.Nome = "Linux";
  return info;
}
