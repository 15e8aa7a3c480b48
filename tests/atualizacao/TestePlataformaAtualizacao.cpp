#include <gtest/gtest.h>

#include <fstream>

#include "PastaDeTeste.h"
#include "atualizacao/ArquivosInfo.h"
#include "atualizacao/DTO.Programa.h"
#include "atualizacao/uPlataformaAtualizacao.h"
#include "ferramentas/pe/PeEscritor.h"
#include "plataforma/SistemaOperacional.h"

namespace fs = std::filesystem;
using P = TPlataformaAtualizacao;

namespace {

std::string Real(const std::string& ANome) { return (fs::path(ORBANTA_PE_REAIS) / ANome).string(); }

}  // namespace

TEST(DescricaoDoWindows, TabelaDasVersoes) {
  struct Caso {
    unsigned maior, menor, build;
    bool bits64;
    const char* texto;
  };
  const Caso casos[] = {
      {6, 1, 7601, true, "Windows 7 · 64 bits"},    {6, 1, 7600, false, "Windows 7 · 32 bits"},
      {6, 2, 9200, true, "Windows 8 · 64 bits"},    {6, 3, 9600, false, "Windows 8.1 · 32 bits"},
      {10, 0, 19045, true, "Windows 10 · 64 bits"}, {10, 0, 21999, true, "Windows 10 · 64 bits"},
      {10, 0, 22000, true, "Windows 11 · 64 bits"}, {10, 0, 26100, false, "Windows 11 · 32 bits"},
      {10, 1, 30000, true, "Windows 11 · 64 bits"}, {6, 0, 6002, true, "Windows · 64 bits"},
      {5, 1, 2600, false, "Windows · 32 bits"},     {11, 0, 30000, true, "Windows · 64 bits"},
  };
  for (const auto& c : casos)
    EXPECT_EQ(P::DescricaoDoWindows(c.maior, c.menor, c.build, c.bits64), c.texto)
        << c.maior << "." << c.menor << "." << c.build;
}

TEST(DaEstacao, SessentaEQuatroBitsSoAPartirDoWindows8) {
  struct Caso {
    bool sistema64, windows8;
    TPlataforma esperada;
  };
  for (const auto& c : {Caso{true, true, TPlataforma::plX64}, Caso{true, false, TPlataforma::plX86},
                        Caso{false, true, TPlataforma::plX86}, Caso{false, false, TPlataforma::plX86}}) {
    TInfoSistema so;
    so.Windows = true;
    so.Sistema64 = c.sistema64;
    so.Windows8OuPosterior = c.windows8;
    EXPECT_EQ(P::DaEstacao(so), c.esperada) << c.sistema64 << c.windows8;
  }
}

// On this system the description names it, with the width of the kernel.
TEST(DescricaoDoWindows, NomeiaOSistemaEmExecucao) {
  const TInfoSistema so = TSistemaOperacional::Info();
#ifdef _WIN32
  // On Windows it is the table's name for the system's true version numbers.
  ASSERT_TRUE(so.Windows);
  EXPECT_GE(so.Maior, 6u);
  EXPECT_EQ(P::DescricaoDoWindows(), P::DescricaoDoWindows(so.Maior, so.Menor, so.Build, so.Sistema64));
  EXPECT_EQ(P::DaEstacao(), so.Sistema64 && so.Windows8OuPosterior ? TPlataforma::plX64 : TPlataforma::plX86);
  return;
#endif
  ASSERT_FALSE(so.Windows);
  EXPECT_EQ(P::DescricaoDoWindows(), so.Nome + (so.Sistema64 ? " · 64 bits" : " · 32 bits"));
  EXPECT_EQ(P::DaEstacao(), so.Sistema64 ? TPlataforma::plX64 : TPlataforma::plX86);
}

TEST(DoExe, PlataformaDeExecutaveisReaisEOutrosArquivos) {
  TPastaDeTeste pasta;
  { std::ofstream(pasta / "texto.exe") << "nada aqui"; }
  { std::ofstream(pasta / "vazio.exe"); }
  const std::pair<std::string, TPlataforma> casos[] = {
      {Real("frente_x86.exe"), TPlataforma::plX86},
      {Real("frente_x64.exe"), TPlataforma::plX64},
      {Real("sem_versao_x86.exe"), TPlataforma::plX86},
      {Real("sem_versao_x64.exe"), TPlataforma::plX64},
      {(pasta / "texto.exe").string(), TPlataforma::plDesconhecida},
      {(pasta / "vazio.exe").string(), TPlataforma::plDesconhecida},
      {(pasta / "nao-existe.exe").string(), TPlataforma::plDesconhecida},
      {pasta.Caminho().string(), TPlataforma::plDesconhecida},
  };
  for (const auto& [arquivo, esperada] : casos) EXPECT_EQ(P::DoExe(arquivo), esperada) << arquivo;

  auto arm = TDescricaoPE::Programa("Vardeon", "OrbantaFrente", "1.0", true);
  arm.Maquina = 0xAA64;
  ASSERT_TRUE(TEscritorPE::Gravar(pasta / "arm.exe", arm));
  EXPECT_EQ(P::DoExe((pasta / "arm.exe").string()), TPlataforma::plDesconhecida);
}

TEST(UrlDaPlataforma, EnderecoDoPacoteDe32Bits) {
  const std::pair<const char*, const char*> casos[] = {
      {"http://h/p/caixa.zip", "http://h/p/caixa32.zip"},
      {"http://h/p/caixa.zip?c=1", "http://h/p/caixa32.zip?c=1"},
      {"http://h/p/Caixa.ZIP", "http://h/p/Caixa32.ZIP"},
      {"http://h/p/caixa.zip?x=a.zip?y", "http://h/p/caixa32.zip?x=a.zip?y"},
      {"http://h/baixar.php?arq=caixa.zip", ""},
      {"http://h/caixa.zip/", ""},
      {"http://h/zip", ""},
      {".zip", "32.zip"},
      {"", ""},
  };
  for (const auto& [padrao, esperado] : casos)
    EXPECT_EQ(P::UrlDaPlataforma(padrao, TPlataforma::plX86), esperado) << padrao;
  EXPECT_EQ(P::UrlDaPlataforma("http://h/caixa.zip", TPlataforma::plX64), "http://h/caixa.zip");
  EXPECT_EQ(P::UrlDaPlataforma("x", TPlataforma::plDesconhecida), "x");
}

TEST(NomesDoExe, ArquivoInstaladoEONomePublicado) {
  TArquivoInfo info("/opt/pdv/OrbantaFrente.exe");
  EXPECT_EQ(P::NomesDoExe(info), std::vector<std::string>{"OrbantaFrente.exe"});
  auto programa = std::make_shared<TPrograma>();
  info.SetPrograma(programa);
  EXPECT_EQ(P::NomesDoExe(info), (std::vector<std::string>{"OrbantaFrente.exe", ""}));
  programa->SetNomeexe("  Caixa.exe \t");
  EXPECT_EQ(P::NomesDoExe(info), (std::vector<std::string>{"OrbantaFrente.exe", "Caixa.exe"}));
}
