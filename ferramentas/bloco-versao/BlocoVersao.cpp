// orbanta-bloco-versao SAIDA EMPRESA PRODUTO VERSAO: writes the version block of a 64-bit
// family program with those strings (Brazilian-Portuguese table) to SAIDA.
#include <cstdio>
#include <fstream>

#include "ferramentas/pe/PeEscritor.h"

int main(int argc, char** argv) {
  if (argc != 5) {
    std::fputs("uso: orbanta-bloco-versao SAIDA EMPRESA PRODUTO VERSAO\n", stderr);
    return 2;
  }
  const auto bloco = TEscritorPE::BlocoDeVersao(TDescricaoPE::Programa(argv[2], argv[3], argv[4], true));
  std::ofstream saida(argv[1], std::ios::binary | std::ios::trunc);
  saida.write(reinterpret_cast<const char*>(bloco.data()), std::streamsize(bloco.size()));
  saida.close();
  if (!saida) {
    std::fprintf(stderr, "orbanta-bloco-versao: não foi possível gravar %s\n", argv[1]);
    return 1;
  }
  return 0;
}
