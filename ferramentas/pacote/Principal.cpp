// orbanta-pacote: writes a test package.
//   orbanta-pacote SAIDA.zip [opções] NOME=ORIGEM...
// ORIGEM is a local file, or "exe32:TAMANHO" / "exe64:TAMANHO" for a stand-in executable
// of that many bytes. Options: --comprimir (deflate the entries that follow), --guardar
// (store them), --comentario TEXTO, --comentario-com-assinatura, --zip64.
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "ConstrutorPacote.h"

namespace {

int Uso() {
  std::fputs(
      "uso: orbanta-pacote SAIDA.zip [--comprimir|--guardar] [--comentario TEXTO]\n"
      "                    [--comentario-com-assinatura] [--zip64] NOME=ORIGEM...\n"
      "     ORIGEM: arquivo local, exe32:TAMANHO ou exe64:TAMANHO\n",
      stderr);
  return 2;
}

// Prefixes are tried before the file system, so an argument starting with exe32: or exe64: is
// never opened as a file; a size that std::stoul cannot parse throws, and main turns that into the
// usage message.
bool LerOrigem(const std::string& AOrigem, TBytes& ADados) {
  for (const auto& [prefixo, maquina] : {std::pair{"exe32:", KMaquinaX86}, {"exe64:", KMaquinaX64}}) {
    const std::string p = prefixo;
    if (AOrigem.compare(0, p.size(), p) == 0) {
      ADados = ExecutavelDeTeste(maquina, std::stoul(AOrigem.substr(p.size())));
      return true;
    }
  }
  std::ifstream f(AOrigem, std::ios::binary);
  if (!f) return false;
  ADados.assign(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  // Needs an output path and at least one more argument; options alone give an archive with no
  // entries.
  if (argc < 3) return Uso();
  TOpcoesPacote opcoes;
  bool comprimir = false;
  // Arguments are handled in order, so --comprimir and --guardar affect only the entries named
  // after them.
  for (int i = 2; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--comprimir") {
      comprimir = true;
    } else if (a == "--guardar") {
      comprimir = false;
    } else if (a == "--zip64") {
      opcoes.Zip64 = true;
    } else if (a == "--comentario" && i + 1 < argc) {
      opcoes.Comentario = argv[++i];
    } else if (a == "--comentario-com-assinatura") {
      // Four signature bytes plus 18 filler bytes span 22 bytes, the length of an end record
      // without a comment, surrounded by ordinary text.
      opcoes.Comentario = "antes " + AssinaturaFimDiretorio() + std::string(18, 'x') + " depois";
    } else if (const auto igual = a.find('='); igual != std::string::npos && igual > 0) {
      TEntradaPacote e;
      e.Nome = a.substr(0, igual);
      e.Comprimir = comprimir;
      try {
        if (!LerOrigem(a.substr(igual + 1), e.Dados)) {
          std::fprintf(stderr, "orbanta-pacote: não foi possível ler %s\n", a.c_str() + igual + 1);
          return 1;
        }
      } catch (const std::exception&) {
        return Uso();
      }
      opcoes.Entradas.push_back(std::move(e));
    } else {
      return Uso();
    }
  }
  if (!GravarPacote(argv[1], opcoes)) {
    std::fprintf(stderr, "orbanta-pacote: não foi possível gravar %s\n", argv[1]);
    return 1;
  }
  return 0;
}
