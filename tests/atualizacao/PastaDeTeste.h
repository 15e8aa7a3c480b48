#pragma once
#include <unistd.h>

#include <filesystem>
#include <string>

// A fresh folder under the system's temporary folder, removed with everything in it when
// the test ends.
class TPastaDeTeste {
public:
  TPastaDeTeste() {
    std::string modelo = (std::filesystem::temp_directory_path() / "orbanta-teste-XXXXXX").string();
    if (::mkdtemp(modelo.data())) FCaminho = modelo;
  }
  ~TPastaDeTeste() {
    std::error_code e;
    if (!FCaminho.empty()) std::filesystem::remove_all(FCaminho, e);
  }
  TPastaDeTeste(const TPastaDeTeste&) = delete;
  TPastaDeTeste& operator=(const TPastaDeTeste&) = delete;
  const std::filesystem::path& Caminho() const { return FCaminho; }
  std::filesystem::path operator/(const std::string& nome) const { return FCaminho / nome; }

private:
  std::filesystem::path FCaminho;
};
