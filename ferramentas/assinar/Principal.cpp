// orbanta-assinar: the publisher's tool for signed packages.
//   orbanta-assinar chave PASTA                    writes a new key pair into PASTA and
//                                                  prints the public key
//   orbanta-assinar assinar CHAVE_PRIVADA PACOTE   prints the package's Base64 signature,
//                                                  the value of the record's "Assinatura"
#include <cstdio>
#include <string>

#include "ChavesAssinatura.h"

namespace {

int Uso() {
  std::fputs(
      "uso: orbanta-assinar chave PASTA\n"
      "     orbanta-assinar assinar CHAVE_PRIVADA PACOTE\n",
      stderr);
  return 2;
}

int Falha(const std::string& AErro) {
  std::fprintf(stderr, "orbanta-assinar: %s\n", AErro.c_str());
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string comando = argc > 1 ? argv[1] : "";
  if (comando == "chave" && argc == 3) {
    const auto publica = GravarParDeChaves(argv[2]);
    if (!publica) return Falha(publica.Erro());
    std::printf("%s\n", publica->c_str());
    return 0;
  }
  if (comando == "assinar" && argc == 4) {
    const auto chave = LerChavePrivada(argv[2]);
    if (!chave) return Falha(chave.Erro());
    const auto assinatura = AssinaturaDoArquivo(chave.Valor(), argv[3]);
    if (!assinatura) return Falha(assinatura.Erro());
    std::printf("%s\n", assinatura->c_str());
    return 0;
  }
  return Uso();
}
