#pragma once
#include <string>

// What the running operating system says about itself.
struct TInfoSistema {
  bool Windows = false;  // the version numbers below are Windows's own
  unsigned Maior = 0;    // Windows: true major, minor and build numbers
  unsigned Menor = 0;
  unsigned Build = 0;
  std::string Nome;        // a name for people ("Debian GNU/Linux 12 (bookworm)")
  std::string Kernel;      // kernel release
  std::string Maquina;     // hardware name the kernel reports ("x86_64")
  bool Sistema64 = false;  // the system itself is 64-bit
  bool Windows8OuPosterior = true;
};

class TSistemaOperacional {
public:
  TSistemaOperacional() = delete;

  static TInfoSistema Info();

  // The pretty name in an os-release text (PRETTY_NAME, else NAME and VERSION_ID),
  // empty when it has neither. Separate from the file so it can be checked on any text.
  static std::string NomeDoOsRelease(const std::string& ATexto);

  // Whether a kernel machine name (uname -m) is a 64-bit architecture.
  static bool Maquina64(const std::string& AMaquina);
};
