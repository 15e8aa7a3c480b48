// orbanta-escrever-pe: writes one small PE file with a version resource.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "ferramentas/pe/PeEscritor.h"

namespace {

int Uso() {
  std::fputs(
      "uso: orbanta-escrever-pe SAIDA [--32|--64] [--sem-versao] [--sem-traducao]\n"
      "         [--tabela IDIOMA:CODEPAGE] [--texto CHAVE=VALOR]... [--traducao IDIOMA:CODEPAGE]...\n"
      "         [--maquina HEX] [--tamanho BYTES]\n"
      "  Os textos vão para a última tabela aberta (a primeira é 0416:04E4 se nenhuma for dada).\n",
      stderr);
  return 2;
}

// Parses two hexadecimal numbers separated by ':' and packs them as language | code page << 16,
// the layout of a Translation entry: 0409:04B0 gives 0x04B00409. Trailing characters or a half
// above 0xFFFF make it fail.
bool LerPar(const std::string& AS, std::uint32_t& AValor) {
  const auto dp = AS.find(':');
  if (dp == std::string::npos) return false;
  char* fim;
  const unsigned long idioma = std::strtoul(AS.substr(0, dp).c_str(), &fim, 16);
  if (*fim) return false;
  const unsigned long cp = std::strtoul(AS.substr(dp + 1).c_str(), &fim, 16);
  if (*fim || idioma > 0xFFFF || cp > 0xFFFF) return false;
  AValor = std::uint32_t(idioma | cp << 16);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return Uso();
  const std::string saida = argv[1];
  TDescricaoPE d;
  for (int i = 2; i < argc; ++i) {
    const std::string a = argv[i];
    const bool temValor = i + 1 < argc;
    std::uint32_t par;
    // A failed --tabela or --traducao parse falls through every later branch to the usage message;
    // i has already moved past the value.
    if (a == "--32")
      d.Bits64 = false;
    else if (a == "--64")
      d.Bits64 = true;
    else if (a == "--sem-versao")
      d.ComVersao = false;
    else if (a == "--sem-traducao")
      d.SemTraducao = true;
    else if (a == "--tabela" && temValor && LerPar(argv[++i], par))
      d.Tabelas.push_back({std::uint16_t(par), std::uint16_t(par >> 16), {}});
    else if (a == "--traducao" && temValor && LerPar(argv[++i], par))
      d.Traducoes.push_back(par);
    else if (a == "--texto" && temValor) {
      const std::string kv = argv[++i];
      const auto igual = kv.find('=');
      if (igual == std::string::npos) return Uso();
      // Text given before any --tabela goes into a table with the default language and code page.
      if (d.Tabelas.empty()) d.Tabelas.emplace_back();
      d.Tabelas.back().Textos.emplace_back(kv.substr(0, igual), kv.substr(igual + 1));
    } else if (a == "--maquina" && temValor)
      d.Maquina = std::uint16_t(std::strtoul(argv[++i], nullptr, 16));
    else if (a == "--tamanho" && temValor)
      d.TamanhoMinimo = std::strtoull(argv[++i], nullptr, 10);
    else
      return Uso();
  }
  // Exit status is 1 on a write failure and 2 on bad arguments.
  if (!TEscritorPE::Gravar(saida, d)) {
    std::fprintf(stderr, "orbanta-escrever-pe: não foi possível gravar %s\n", saida.c_str());
    return 1;
  }
  return 0;
}
