// Paths are UTF-8 text inside the program. A family installed under a folder with accents
// (the Portuguese desktop is "Área de Trabalho") must be found, read, extracted into and
// cleaned up like any other; on Windows the system's narrow encoding is not UTF-8.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <set>

#include "PastaDeTeste.h"
#include "atualizacao/ArquivosInfo.h"
#include "atualizacao/cDownloadParcial.h"
#include "atualizacao/uPlataformaAtualizacao.h"
#include "comum/ZipDeTeste.h"
#include "ferramentas/pe/PeEscritor.h"
#include "plataforma/Arquivos.h"
#include "plataforma/CaminhoUtf8.h"
#include "plataforma/LeitorZip.h"

namespace fs = std::filesystem;

namespace {

const char* const KFamilia = "\xC3\x81rea de Trabalho/Fam\xC3\xADlia";  // Área de Trabalho/Família
const char* const KPrograma = "Caixa Cora\xC3\xA7\xC3\xA3o.exe";        // Caixa Coração.exe
const char* const KRelatorio = "Relat\xC3\xB3rio.txt";                  // Relatório.txt

std::vector<std::string> Nomes(const fs::path& APasta) {
  std::vector<std::string> nomes;
  if (auto entradas = TArquivos::ListarPasta(APasta))
    for (const auto& e : entradas.Valor()) nomes.push_back(e.Nome);
  std::sort(nomes.begin(), nomes.end());
  return nomes;
}

class CaminhosUtf8 : public ::testing::Test {
protected:
  void SetUp() override {
    FFamilia = FPasta.Caminho() / CaminhoDeUtf8(KFamilia);
    ASSERT_TRUE(fs::create_directories(FFamilia));
  }
  std::string Utf8(const char* ANome) const { return Utf8DoCaminho(FFamilia / CaminhoDeUtf8(ANome)); }

  TPastaDeTeste FPasta;
  fs::path FFamilia;
};

}  // namespace

TEST_F(CaminhosUtf8, ProgramaDaFamiliaEncontradoELido) {
  ASSERT_TRUE(TEscritorPE::Gravar(FFamilia / CaminhoDeUtf8(KPrograma),
                                  TDescricaoPE::Programa("Vardeon Sistemas", "OrbantaCaixa", "855.0", false)));
  EXPECT_EQ(Nomes(FFamilia), std::vector<std::string>{KPrograma});

  const std::string caminho = Utf8(KPrograma);
  EXPECT_TRUE(TArquivos::ExisteArquivo(CaminhoDeUtf8(caminho)));
  TListaArquivos lista;
  AdicionarArquivoDaFamilia(&lista, caminho, false);
  ASSERT_EQ(lista.size(), 1u);
  EXPECT_EQ(lista[0]->Versao(), 855);
  EXPECT_EQ(lista[0]->Filename(), caminho);
  EXPECT_EQ(TPlataformaAtualizacao::NomesDoExe(*lista[0]).front(), KPrograma);
  EXPECT_EQ(TPlataformaAtualizacao::VersaoDoArquivo(caminho), 855);
}

TEST_F(CaminhosUtf8, PacoteAbertoEExtraidoComNomesAcentuados) {
  const fs::path zip = FFamilia / CaminhoDeUtf8("Atualiza\xC3\xA7\xC3\xA3o.zip");  // Atualização.zip
  ASSERT_TRUE(zip_de_teste::Gravar(zip, {{KRelatorio, "ok"}}, true));
  auto leitor = TLeitorZip::Abrir(zip);
  ASSERT_TRUE(leitor);
  const fs::path saida = FFamilia / CaminhoDeUtf8(
                                        "sa\xC3\xAD"
                                        "da");  // saída
  const auto r = leitor->ExtrairTudo(saida);
  ASSERT_TRUE(r) << r.Erro();
  EXPECT_EQ(Nomes(saida), std::vector<std::string>{KRelatorio});
  const auto lido = TArquivos::LerTudo(saida / CaminhoDeUtf8(KRelatorio));
  ASSERT_TRUE(lido);
  EXPECT_EQ(lido.Valor(), (TBytes{'o', 'k'}));
}

TEST_F(CaminhosUtf8, DownloadParcialGuardadoELimpo) {
  const fs::path destino = FFamilia / CaminhoDeUtf8("Pacote Cora\xC3\xA7\xC3\xA3o.zip");
  const std::string url = "http://h/pacote.zip";
  ASSERT_TRUE(TDownloadParcial::GravarNota(destino, {url, 10, "\"v1\""}));
  { std::ofstream(TDownloadParcial::Arquivo(destino), std::ios::binary) << "12345"; }
  ASSERT_TRUE(TDownloadParcial::LerNota(destino));

  // Published: the partial stays for the next run to continue.
  const std::set<std::string> publicados{url};
  TDownloadParcial::Limpar(FFamilia, &publicados);
  EXPECT_EQ(Nomes(FFamilia).size(), 2u);
  // No longer published: bytes and note go.
  const std::set<std::string> nenhum;
  TDownloadParcial::Limpar(FFamilia, &nenhum);
  EXPECT_TRUE(Nomes(FFamilia).empty());
}
