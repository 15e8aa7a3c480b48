#pragma once
#ifndef _WIN32
#include <unistd.h>
#endif

#include <filesystem>
#include <random>
#include <string>

// A fresh folder under the system's temporary folder, removed with everything in it when
// the test ends.
class TPastaDeTeste {
public:
  TPastaDeTeste() {
#ifdef _WIN32
    // No mkdtemp there: a random name, and create_directory refuses one that exists.
    std::random_device rd;
    std::error_code e;
    for (int i = 0; i < 100 && FCaminho.empty(); ++i) {
      const auto c = std::filesystem::temp_directory_path() / ("orbanta-teste-" + std::to_string(rd()));
      if (std::filesystem::create_directory(c, e)) FCaminho = c;
    }
#else
    std::string modelo = (std::filesystem::temp_directory_path() / "orbanta-teste-XXXXXX").string();
    if (::mkdtemp(modelo.data())) FCaminho = modelo;
#endif
  }
  ~TPastaDeTeste() {
    std::error_code e;
    if (!FCaminho.empty()) std::filesystem::remove_all(FCaminho, e);
  }
  TPastaDeTeste(const TPastaDeTeste&) = delete;
  TPastaDeTeste& operator=(const TPastaDeTeste&) = delete;
  const std::filesystem::path& Caminho() const { return FCaminho; }
  std::filesystem::path operator/(const std::string& ANome) const { return FCaminho / ANome; }

private:
  std::filesystem::path FCaminho;
};
