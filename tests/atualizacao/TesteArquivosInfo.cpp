/*
 * Tests how TArquivoInfo reads the version-resource texts of PE executables. Some are prebuilt
 * under ORBANTA_PE_REAIS and others are written by TEscritorPE into a temporary TPastaDeTeste
 * folder. It also covers the integer version taken from FileVersion, how product names fold
 * editions together, and the update check against a TPrograma. It also covers
 * AdicionarArquivoDaFamilia, which judges a path by its extension and by the company or product
 * name, and can refuse a second file of the same product.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "PastaDeTeste.h"
#include "atualizacao/ArquivosInfo.h"
#include "atualizacao/DTO.Programa.h"
#include "atualizacao/uPlataformaAtualizacao.h"
#include "ferramentas/pe/PeEscritor.h"

namespace fs = std::filesystem;

namespace {

// Builds the path of a prebuilt executable inside the folder named by the ORBANTA_PE_REAIS macro.
std::string Real(const std::string& ANome) { return (fs::path(ORBANTA_PE_REAIS) / ANome).string(); }

}  // namespace

// Executables made by windres and the mingw-w64 compilers, in both architectures.
TEST(ArquivoInfo, LeAsVersoesDeExecutaveisReais) {
  // The expected texts for one prebuilt executable. versao comes from fileVersion, so "1024.3"
  // gives 1024, while "v7.2" gives 0 because it does not start with a decimal integer.
  struct Caso {
    const char* base;
    const char* company;
    const char* produto;
    const char* original;
    const char* fileVersion;
    int versao;
  };
  // produto is the folded name and original is the raw one: "Orbanta Escritorio" becomes
  // "OrbantaEscritorio" and "OrbantaCUPOM" becomes "OrbantaFrente". sem_versao has no resource at
  // all, so every text is empty.
  const Caso casos[] = {
      {"frente", "Vardeon Sistemas Ltda.", "OrbantaFrente", "OrbantaFrente", "855.0.0.0", 855},
      {"escritorio", "VARDEON SISTEMAS", "OrbantaEscritorio", "Orbanta Escritorio", "1024.3", 1024},
      {"letra", "Parceiro Revenda", "orbantaEstoque", "orbantaEstoque", "v7.2", 0},
      // Stored English first; the first translation (Brazilian Portuguese) decides.
      {"traducoes", "Vardeon Sistemas", "OrbantaFrente", "OrbantaCupom", "856.1.0.0", 856},
      {"cupom", "Vardeon Sistemas", "OrbantaFrente", "OrbantaCUPOM", "855.2", 855},
      {"sem_versao", "", "", "", "", 0},
  };
  // Each case is checked in both the 32-bit and the 64-bit build, so both PE32 and PE32+ layouts
  // must be read.
  for (const char* arq : {"_x86.exe", "_x64.exe"}) {
    for (const auto& c : casos) {
      const std::string caminho = Real(std::string(c.base) + arq);
      SCOPED_TRACE(caminho);
      ASSERT_TRUE(fs::exists(caminho));
      TArquivoInfo info(caminho);
      EXPECT_EQ(info.CompanyName(), c.company);
      EXPECT_EQ(info.ProductName(), c.produto);
      EXPECT_EQ(info.GetOriginalProductName(), c.original);
      EXPECT_EQ(info.FileVersion(), c.fileVersion);
      EXPECT_EQ(info.Versao(), c.versao);
      // Filename hands back the path exactly as it was given to the constructor.
      EXPECT_EQ(info.Filename(), caminho);
    }
  }
}

TEST(ArquivoInfo, DemaisTextosEConversaoDeUtf16) {
  TArquivoInfo frente(Real("frente_x64.exe"));
  EXPECT_EQ(frente.Description(), "Frente de caixa");
  EXPECT_EQ(frente.InternalName(), "OrbantaFrente");
  EXPECT_EQ(frente.LegalCopyright(), "Copyright Vardeon");
  EXPECT_EQ(frente.OriginalFilename(), "OrbantaFrente.exe");
  EXPECT_EQ(frente.ProductVersion(), "855.0");
  EXPECT_EQ(frente.Comments(), "Caixa e cupom");
  EXPECT_EQ(frente.LegalTrademarks(), "");
  // A key that is absent reads as an empty string, the same as the present but empty
  // LegalTrademarks.
  EXPECT_EQ(frente.GetValue("NaoExiste"), "");
  // Key names compare without regard to case, as the Windows query does.
  EXPECT_EQ(frente.GetValue("companyname"), "Vardeon Sistemas Ltda.");

  TArquivoInfo cupom(Real("cupom_x86.exe"));
  // The expected text is the UTF-8 literal, so the accented letter and the dash stored as UTF-16
  // must survive the conversion.
  EXPECT_EQ(cupom.Description(), "Emissão de cupom — edição fiscal");
}

TEST(ArquivoInfo, ArquivoAusenteOuQueNaoEhPe) {
  TPastaDeTeste pasta;
  const std::string texto = (pasta / "leiame.exe").string();
  { std::ofstream(texto) << "MZ mas nada mais"; }
  // The three paths are a file that starts with "MZ" but holds nothing more, a path that does not
  // exist, and a directory. Each must give empty texts and version 0, with no error.
  for (const std::string& caminho : {texto, (pasta / "nao-existe.exe").string(), pasta.Caminho().string()}) {
    TArquivoInfo info(caminho);
    EXPECT_EQ(info.CompanyName(), "") << caminho;
    EXPECT_EQ(info.ProductName(), "") << caminho;
    EXPECT_EQ(info.Versao(), 0) << caminho;
  }
}

// The version comes from the "FileVersion" text: the number before the first ".", and 0
// for anything that is not a decimal integer.
TEST(ArquivoInfo, VersaoDoTextoFileVersion) {
  TPastaDeTeste pasta;
  // "-3.1" shows that a sign is accepted. "2147483648" and "99999999999.1" overflow int and give
  // 0. INT_MIN is written as -2147483647 - 1 because the literal 2147483648 does not fit in int.
  const std::pair<const char*, int> casos[] = {
      {"855.0.0.0", 855},
      {"855", 855},
      {"1024.3", 1024},
      {"", 0},
      {"v855", 0},
      {"855a.1", 0},
      {".5", 0},
      {"0x10.1", 0},
      {"-3.1", -3},
      {"99999999999.1", 0},
      {"2147483647.0", 2147483647},
      {"2147483648", 0},
      {"-2147483648.0", -2147483647 - 1},
      {"-2147483649", 0},
  };
  int n = 0;
  for (const auto& [texto, esperado] : casos) {
    // The counter gives every case its own file name, so no file is rewritten while another is
    // being read.
    const fs::path arquivo = pasta / ("p" + std::to_string(n++) + ".exe");
    ASSERT_TRUE(TEscritorPE::Gravar(arquivo, TDescricaoPE::Programa("Vardeon", "OrbantaX", texto, true)));
    EXPECT_EQ(TArquivoInfo(arquivo.string()).Versao(), esperado) << '"' << texto << '"';
  }
}

TEST(ArquivoInfo, EdicoesQueONomeDoProdutoUne) {
  TPastaDeTeste pasta;
  // Folding depends on case. "OrbantaCupom" and "OrbantaCUPOM" become "OrbantaFrente", but
  // "orbantacupom" and "Orbanta escritorio" stay as written. GetOriginalProductName always keeps
  // the raw text.
  const std::pair<const char*, const char*> casos[] = {
      {"Orbanta Escritorio", "OrbantaEscritorio"},
      {"OrbantaCupom", "OrbantaFrente"},
      {"OrbantaCUPOM", "OrbantaFrente"},
      {"orbantacupom", "orbantacupom"},
      {"Orbanta escritorio", "Orbanta escritorio"},
      {"OrbantaFrente", "OrbantaFrente"},
  };
  int n = 0;
  for (const auto& [bruto, normal] : casos) {
    const fs::path arquivo = pasta / ("p" + std::to_string(n++) + ".exe");
    ASSERT_TRUE(TEscritorPE::Gravar(arquivo, TDescricaoPE::Programa("Vardeon", bruto, "1.0", true)));
    TArquivoInfo info(arquivo.string());
    EXPECT_EQ(info.ProductName(), normal) << bruto;
    EXPECT_EQ(info.GetOriginalProductName(), bruto);
  }
}

TEST(ArquivoInfo, SemTraducaoNaoHaTextos) {
  TPastaDeTeste pasta;
  auto d = TDescricaoPE::Programa("Vardeon", "OrbantaFrente", "855.0", true);
  // With no translation entry written, no string table is located, so even CompanyName comes back
  // empty.
  d.SemTraducao = true;
  ASSERT_TRUE(TEscritorPE::Gravar(pasta / "a.exe", d));
  EXPECT_EQ(TArquivoInfo((pasta / "a.exe").string()).CompanyName(), "");
}

TEST(ArquivoInfo, PossuiAtualizacao) {
  TArquivoInfo info(Real("frente_x64.exe"));  // 855
  EXPECT_FALSE(info.PossuiAtualizacao());
  auto programa = std::make_shared<TPrograma>();
  info.SetPrograma(programa);
  // An update exists only when the published version is strictly greater than 855: 856 gives true,
  // while 855 and 854 give false. Before SetPrograma the answer is false.
  for (const auto& [publicada, esperado] : {std::pair{856, true}, {855, false}, {854, false}}) {
    programa->SetVersao(publicada);
    EXPECT_EQ(info.PossuiAtualizacao(), esperado) << publicada;
  }
  // Atualizado is a separate flag that starts false and changes only through SetAtualizado.
  EXPECT_FALSE(info.Atualizado());
  info.SetAtualizado(true);
  EXPECT_TRUE(info.Atualizado());
}

// ---------------------------------------------------------------- family filter

class FiltroDaFamilia : public ::testing::Test {
protected:
  // Copies a prebuilt executable under a new name, overwriting any earlier copy, so that the same
  // content can be judged under different names.
  std::string Copia(const std::string& AReal, const std::string& ANome) {
    const fs::path destino = FPasta / ANome;
    fs::copy_file(Real(AReal), destino, fs::copy_options::overwrite_existing);
    return destino.string();
  }
  std::string Escrito(const std::string& ANome, const std::string& AEmpresa, const std::string& AProduto) {
    const fs::path destino = FPasta / ANome;
    EXPECT_TRUE(TEscritorPE::Gravar(destino, TDescricaoPE::Programa(AEmpresa, AProduto, "1.0", true)));
    return destino.string();
  }
  // Accepted means that AdicionarArquivoDaFamilia put the path into a fresh list. Unico is false
  // here, so no duplicate check takes part.
  bool Aceita(const std::string& ACaminho) {
    TListaArquivos lista;
    AdicionarArquivoDaFamilia(&lista, ACaminho, false);
    return lista.size() == 1;
  }
  TPastaDeTeste FPasta;
};

// The extension matches in any letter case but must be the last one. A missing path, an empty or
// blank path, and a directory named .exe are all rejected.
TEST_F(FiltroDaFamilia, ExtensaoENome) {
  EXPECT_TRUE(Aceita(Copia("frente_x64.exe", "a.exe")));
  EXPECT_TRUE(Aceita(Copia("frente_x64.exe", "B.EXE")));
  EXPECT_TRUE(Aceita(Copia("frente_x64.exe", "c.ExE")));
  EXPECT_FALSE(Aceita(Copia("frente_x64.exe", "OrbantaFiscal.dll")));
  EXPECT_FALSE(Aceita(Copia("frente_x64.exe", "semextensao")));
  EXPECT_FALSE(Aceita(Copia("frente_x64.exe", "a.exe.bak")));
  EXPECT_FALSE(Aceita((FPasta / "nao-existe.exe").string()));
  EXPECT_FALSE(Aceita(""));
  EXPECT_FALSE(Aceita("  \t"));
  fs::create_directory(FPasta / "pasta.exe");
  EXPECT_FALSE(Aceita((FPasta / "pasta.exe").string()));
#ifndef _WIN32  // Wine creates no symbolic links
  // A symbolic link counts as the file it points to.
  fs::create_symlink(Copia("frente_x64.exe", "alvo.bin"), FPasta / "atalho.exe");
  // The link's .exe name passes the name check while its .bin target supplies the contents.
  EXPECT_TRUE(Aceita((FPasta / "atalho.exe").string()));
#endif
}

// A company containing vardeon in any case passes whatever the product. A product that begins with
// orbanta in any case passes whatever the company. Orbanta later in the name, near spellings, and
// a file with no version resource fail.
TEST_F(FiltroDaFamilia, EmpresaOuProduto) {
  EXPECT_TRUE(Aceita(Escrito("1.exe", "Sistemas vArDeOn Ltda", "Caixa Rapido")));
  EXPECT_TRUE(Aceita(Escrito("2.exe", "Outra", "orbantaEstoque")));
  EXPECT_TRUE(Aceita(Escrito("3.exe", "", "Orbanta Escritorio")));
  EXPECT_FALSE(Aceita(Escrito("4.exe", "Outra", "Calculadora Orbanta")));
  EXPECT_FALSE(Aceita(Escrito("5.exe", "Var deon", "Orbant")));
  EXPECT_FALSE(Aceita(Copia("sem_versao_x64.exe", "6.exe")));
  EXPECT_TRUE(Aceita(Copia("letra_x86.exe", "7.exe")));
}

// With Unico true, the cupom edition folds to OrbantaFrente and "ORBANTAFRENTE" differs only in
// case, so both are refused. The survivors keep their insertion order.
TEST_F(FiltroDaFamilia, UnicoRejeitaOSegundoDoMesmoProduto) {
  TListaArquivos lista;
  AdicionarArquivoDaFamilia(&lista, Copia("frente_x64.exe", "OrbantaFrente.exe"), true);
  // The receipt edition folds into the point of sale, so it is the same product.
  AdicionarArquivoDaFamilia(&lista, Copia("cupom_x86.exe", "OrbantaCupom.exe"), true);
  AdicionarArquivoDaFamilia(&lista, Escrito("outra.exe", "Vardeon", "ORBANTAFRENTE"), true);
  AdicionarArquivoDaFamilia(&lista, Copia("escritorio_x86.exe", "OrbantaEscritorio.exe"), true);
  ASSERT_EQ(lista.size(), 2u);
  EXPECT_EQ(fs::path(lista[0]->Filename()).filename(), "OrbantaFrente.exe");
  EXPECT_EQ(fs::path(lista[1]->Filename()).filename(), "OrbantaEscritorio.exe");

  // Without Unico every copy stays.
  AdicionarArquivoDaFamilia(&lista, Copia("cupom_x86.exe", "OrbantaCupom.exe"), false);
  // With Unico false the duplicate check is skipped, so the cupom copy is appended.
  EXPECT_EQ(lista.size(), 3u);

  // A null list is ignored.
  AdicionarArquivoDaFamilia(nullptr, Copia("frente_x64.exe", "x.exe"), true);  // nothing happens
}
