// orbanta-delta: deltas of executables for the version record's "Deltas".
//   orbanta-delta criar VELHO NOVO SAIDA [--chave-privada ARQUIVO]
//                       writes to SAIDA the delta from VELHO to NOVO and prints its
//                       "Deltas" entry (signed with the key given)
//   orbanta-delta aplicar VELHO DELTA SAIDA
//                       writes to SAIDA what DELTA produces from VELHO
#include <cstdio>
#include <optional>
#include <string>

#include "Delta.h"

namespace {

int Uso() {
  std::fputs(
      "uso: orbanta-delta criar VELHO NOVO SAIDA [--chave-privada ARQUIVO]\n"
      "     orbanta-delta aplicar VELHO DELTA SAIDA\n",
      stderr);
  return 2;
}

int Falha(const std::string& AErro) {
  std::fprintf(stderr, "orbanta-delta: %s\n", AErro.c_str());
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string comando = argc > 1 ? argv[1] : "";
  if (comando == "criar" && (argc == 5 || (argc == 7 && std::string(argv[5]) == "--chave-privada"))) {
    std::optional<std::filesystem::path> chave;
    if (argc == 7) chave = argv[6];
    const auto entrada = CriarDelta(argv[2], argv[3], argv[4], chave);
    if (!entrada) return Falha(entrada.Erro());
    std::printf("%s\n", entrada->c_str());
    return 0;
  }
  if (comando == "aplicar" && argc == 5) {
    const auto aplicado = AplicarDelta(argv[2], argv[3], argv[4]);
    if (!aplicado) return Falha(aplicado.Erro());
    return 0;
  }
  return Uso();
}
