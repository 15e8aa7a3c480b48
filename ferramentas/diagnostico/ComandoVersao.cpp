#include <cstdio>
#include <string>

#include "Comandos.h"
#include "atualizacao/ArquivosInfo.h"
#include "atualizacao/uPlataformaAtualizacao.h"

namespace {

void Linha(const char* AChave, const std::string& AValor) { std::printf("%s: %s\n", AChave, AValor.c_str()); }

// What the updater sees in one file: its version strings, its version number, whether the
// family filter takes it and the platform it is built for.
void Bloco(const std::string& AArquivo) {
  const TArquivoInfo info(AArquivo);
  TListaArquivos lista;
  AdicionarArquivoDaFamilia(&lista, AArquivo, false);
  Linha("Arquivo", AArquivo);
  Linha("CompanyName", info.CompanyName());
  Linha("ProductName", info.ProductName());
  Linha("ProdutoOriginal", info.GetOriginalProductName());
  Linha("FileVersion", info.FileVersion());
  Linha("Versao", std::to_string(info.Versao()));
  Linha("Familia", lista.empty() ? "nao" : "sim");
  Linha("Plataforma", TPlataformaAtualizacao::Descricao(TPlataformaAtualizacao::DoExe(AArquivo)));
}

}  // namespace

int ComandoVersao(const std::vector<std::string>& AArgs) {
  if (AArgs.empty()) {
    std::fputs("uso: orbanta-diagnostico versao ARQUIVO...\n", stderr);
    return 2;
  }
  for (std::size_t i = 0; i < AArgs.size(); ++i) {
    if (i > 0) std::putchar('\n');
    Bloco(AArgs[i]);
  }
  return 0;
}
