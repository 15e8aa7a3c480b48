// orbanta-gerar-amostra PASTA: fills a folder with sample programs of the family (and one
// program from elsewhere) for the demo and for trying the diagnostics by hand.
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "ferramentas/pe/PeEscritor.h"

namespace {

struct TAmostra {
  const char* Arquivo;
  const char* CompanyName;
  const char* ProductName;
  const char* FileVersion;
  bool Bits64;
};

// Point of sale in 64 bits; its receipt edition (a product name that folds into the point
// of sale) and the back office in 32 bits; a stock program whose version text is not a
// number and whose company is another one but whose product name marks it; and a program
// that is no part of the family.
constexpr TAmostra kAmostras[] = {
    {"OrbantaFrente.exe", "Vardeon Sistemas Ltda.", "OrbantaFrente", "855.0.0.0", true},
    {"OrbantaCupom.exe", "Vardeon Sistemas Ltda.", "OrbantaCUPOM", "854.2.0.0", false},
    {"OrbantaEscritorio.exe", "Vardeon Sistemas Ltda.", "Orbanta Escritorio", "1024.3", false},
    {"OrbantaEstoque.exe", "Parceiro Revenda", "orbantaEstoque", "v2.1", true},
    {"Calculadora.exe", "Ferramentas Livres", "Calculadora", "3.2.0.0", true},
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("uso: orbanta-gerar-amostra PASTA\n", stderr);
    return 2;
  }
  const std::filesystem::path pasta = argv[1];
  std::error_code e;
  std::filesystem::create_directories(pasta, e);
  if (e) {
    std::fprintf(stderr, "orbanta-gerar-amostra: %s: %s\n", pasta.c_str(), e.message().c_str());
    return 1;
  }
  for (const auto& a : kAmostras) {
    auto d = TDescricaoPE::Programa(a.CompanyName, a.ProductName, a.FileVersion, a.Bits64);
    if (!TEscritorPE::Gravar(pasta / a.Arquivo, d)) {
      std::fprintf(stderr, "orbanta-gerar-amostra: não foi possível gravar %s\n", (pasta / a.Arquivo).c_str());
      return 1;
    }
  }
  return 0;
}
