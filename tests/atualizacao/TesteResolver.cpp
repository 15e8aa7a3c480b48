#include <gtest/gtest.h>

#include <fstream>

#include "ConstrutorPacote.h"
#include "PastaDeTeste.h"
#include "ServicoVersoes.h"
#include "ServidorTeste.h"
#include "atualizacao/ArquivosInfo.h"
#include "atualizacao/DTO.Programa.h"
#include "atualizacao/uPlataformaAtualizacao.h"
#include "comum/ZipDeTeste.h"
#include "ferramentas/pe/PeEscritor.h"

namespace fs = std::filesystem;
using P = TPlataformaAtualizacao;

namespace {

constexpr auto x86 = TPlataforma::plX86;
constexpr auto x64 = TPlataforma::plX64;
constexpr auto desconhecida = TPlataforma::plDesconhecida;

std::vector<std::uint8_t> Exe(bool ABits64) {
  return TEscritorPE::Gerar(TDescricaoPE::Programa("Vardeon", "OrbantaFrente", "855.0.0.0", ABits64));
}

// A package server on the loopback interface with these packages, all holding the
// executable "OrbantaFrente.exe" unless said otherwise:
//   frente.zip 64-bit, frente32.zip 32-bit; estoque.zip 64-bit without a 32-bit build;
//   escritorio.zip 32-bit without a 32-bit build; frente.pkg 64-bit at an address without
//   ".zip"; pasta.zip 64-bit inside a folder of the archive.
class Resolver : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    FPasta = new TPastaDeTeste();
    const fs::path pacotes = *FPasta / "pacotes";
    fs::create_directories(pacotes);
    fs::create_directories(*FPasta / "registros");
    const auto x64 = Exe(true), x86 = Exe(false);
    ASSERT_TRUE(zip_de_teste::Gravar(pacotes / "frente.zip", {{"LEIAME.txt", "oi"}, {"OrbantaFrente.exe", x64}}, true));
    ASSERT_TRUE(zip_de_teste::Gravar(pacotes / "frente32.zip", {{"OrbantaFrente.exe", x86}}, true));
    ASSERT_TRUE(zip_de_teste::Gravar(pacotes / "estoque.zip", {{"OrbantaFrente.exe", x64, false}}, true));
    ASSERT_TRUE(zip_de_teste::Gravar(pacotes / "escritorio.zip", {{"OrbantaFrente.exe", x86}}, true));
    ASSERT_TRUE(zip_de_teste::Gravar(pacotes / "frente.pkg", {{"OrbantaFrente.exe", x64}}, true));
    ASSERT_TRUE(zip_de_teste::Gravar(pacotes / "pasta.zip", {{"bin/OrbantaFrente.exe", x64}}, true));
    TOpcoesServico opcoes;
    opcoes.PastaRegistros = *FPasta / "registros";
    opcoes.PastaPacotes = pacotes;
    opcoes.Usuario = "u";
    opcoes.Senha = "s";
    FServico = TServicoVersoes::Criar(opcoes).release();
    ASSERT_NE(FServico, nullptr);
    FServico->Iniciar();
  }
  static void TearDownTestSuite() {
    delete FServico;
    delete FPasta;
  }

  static std::string Url(const std::string& APacote) { return FServico->Base() + "/pacotes/" + APacote; }

  // The installed program: OrbantaFrente.exe of the given platform and version.
  std::unique_ptr<TArquivoInfo> Instalado(TPlataforma APlataforma, const char* AVersao) {
    const fs::path exe = FLocal / "OrbantaFrente.exe";
    if (APlataforma == desconhecida) {
      std::ofstream(exe) << "não é um executável";
    } else {
      EXPECT_TRUE(
          TEscritorPE::Gravar(exe, TDescricaoPE::Programa("Vardeon", "OrbantaFrente", AVersao, APlataforma == x64)));
    }
    return std::make_unique<TArquivoInfo>(exe.string());
  }

  static std::shared_ptr<TPrograma> Publicado(int AVersao, const std::string& AUrl) {
    auto p = std::make_shared<TPrograma>();
    p->SetVersao(AVersao);
    p->SetUrl(AUrl);
    return p;
  }

  inline static TPastaDeTeste* FPasta = nullptr;
  inline static TServicoVersoes* FServico = nullptr;
  TPastaDeTeste FLocal;
};

}  // namespace

TEST_F(Resolver, SemRegistroOuSemEndereco) {
  auto exe = Instalado(x86, "855");
  for (TPlataforma estacao : {x86, x64}) {
    auto r = P::Resolver(*exe, true, estacao);
    EXPECT_EQ(r.Url, "");
    EXPECT_EQ(r.Motivo, "");
    EXPECT_FALSE(r.SoPlataforma);
    EXPECT_EQ(r.Plataforma, estacao);
    exe->SetPrograma(Publicado(900, " \t "));
    r = P::Resolver(*exe, true, estacao);
    EXPECT_EQ(r.Url, "");
    EXPECT_EQ(r.Motivo, "");
    exe->SetPrograma(nullptr);
  }
}

TEST_F(Resolver, CasosPorEstacao) {
  struct Caso {
    const char* nome;
    TPlataforma estacao;
    TPlataforma instalada;
    const char* versaoInstalada;
    int publicada;
    std::string url;
    bool versaoNova;
    std::string esperadaUrl;
    bool soPlataforma;
    std::string motivo;
  };
  const std::string frente = Url("frente.zip");
  const Caso casos[] = {
      {"64: versão nova", x64, x86, "855", 856, " " + frente + " ", true, frente, false, ""},
      {"64: só plataforma, pacote de 64", x64, x86, "855", 855, frente, false, frente, true, ""},
      {"64: só plataforma, pacote de 32", x64, x86, "855", 855, Url("escritorio.zip"), false, "", true, ""},
      {"64: só plataforma, exe numa pasta do zip", x64, x86, "855", 855, Url("pasta.zip"), false, "", true, ""},
      {"64: instalado mais novo que o publicado", x64, x86, "856", 855, frente, false, "", false, ""},
      {"64: já é de 64", x64, x64, "855", 855, frente, false, "", false, ""},
      {"64: instalado ilegível", x64, desconhecida, "", 855, frente, false, "", false, ""},
      {"32: só plataforma, há pacote de 32", x86, x64, "855", 855, frente, false, Url("frente32.zip"), true, ""},
      {"32: versão nova, há pacote de 32", x86, x86, "855", 856, frente, true, Url("frente32.zip"), false, ""},
      {"32: falta o pacote de 32 e o padrão é de 64", x86, x64, "855", 855, Url("estoque.zip"), false, "", true,
       "falta publicar o estoque32.zip"},
      {"32: consulta no endereço", x86, x86, "855", 856, Url("estoque.zip") + "?c=1", true, "", false,
       "falta publicar o estoque32.zip?c=1"},
      {"32: o padrão já é de 32", x86, x86, "855", 856, Url("escritorio.zip"), true, Url("escritorio.zip"), false, ""},
      {"32: endereço sem .zip e pacote de 64", x86, x86, "855", 856, Url("frente.pkg"), true, "", false,
       "falta publicar o "},
      {"32: exe numa pasta do zip", x86, x86, "855", 856, Url("pasta.zip"), true, Url("pasta.zip"), false, ""},
      {"32: servidor inacessível", x86, x86, "855", 856, "http://127.0.0.1:1/frente.zip", true,
       "http://127.0.0.1:1/frente.zip", false, ""},
      {"32: já é de 32", x86, x86, "855", 855, frente, false, "", false, ""},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    auto exe = Instalado(c.instalada, c.versaoInstalada);
    exe->SetPrograma(Publicado(c.publicada, c.url));
    const auto r = P::Resolver(*exe, c.versaoNova, c.estacao);
    EXPECT_EQ(r.Url, c.esperadaUrl);
    EXPECT_EQ(r.Plataforma, c.estacao);
    EXPECT_EQ(r.SoPlataforma, c.soPlataforma);
    EXPECT_EQ(r.Motivo, c.motivo);
    EXPECT_TRUE(r.Url.empty() || r.Motivo.empty());
  }
}

TEST_F(Resolver, ExisteEDoExeNoZipRemoto) {
  EXPECT_TRUE(P::Existe(Url("frente32.zip")));
  EXPECT_FALSE(P::Existe(Url("nao-existe.zip")));
  EXPECT_FALSE(P::Existe("http://127.0.0.1:1/frente.zip"));
  EXPECT_FALSE(P::Existe("não é um endereço"));
  EXPECT_EQ(P::DoExeNoZipRemoto(Url("frente.zip"), {"orbantafrente.EXE"}), x64);
  EXPECT_EQ(P::DoExeNoZipRemoto(Url("frente32.zip"), {"Outro.exe", "OrbantaFrente.exe"}), x86);
  EXPECT_EQ(P::DoExeNoZipRemoto(Url("estoque.zip"), {"OrbantaFrente.exe"}), x64);
  EXPECT_EQ(P::DoExeNoZipRemoto(Url("frente.zip"), {"Outro.exe"}), desconhecida);
  EXPECT_EQ(P::DoExeNoZipRemoto(Url("nao-existe.zip"), {"OrbantaFrente.exe"}), desconhecida);
  EXPECT_EQ(P::DoExeNoZipRemoto("http://127.0.0.1:1/frente.zip", {"OrbantaFrente.exe"}), desconhecida);
}

// The workstation's own platform is the one the record carries.
TEST_F(Resolver, PlataformaDaEstacao) {
  auto exe = Instalado(x86, "855");
  exe->SetPrograma(Publicado(856, Url("frente.zip")));
  EXPECT_EQ(P::Resolver(*exe, true).Plataforma, P::DaEstacao());
}

// ---------------------------------------------------------------- misbehaving servers

namespace {

// The installed program is 64-bit at the published version on a 32-bit workstation (or
// 32-bit on a 64-bit one), so resolution asks the network; the test server counts what it
// was asked.
class ResolverComServidorDeTeste : public ::testing::Test {
protected:
  void SetUp() override {
    FServidor = TServidorTeste::Criar();
    ASSERT_TRUE(FServidor);
    TOpcoesPacote x64, x86;
    x64.Entradas = {{"OrbantaFrente.exe", Exe(true), true}};
    x86.Entradas = {{"OrbantaFrente.exe", Exe(false), true}};
    FServidor->Publicar("frente.zip", MontarPacote(x64).Bytes);
    FServidor->Publicar("frente32.zip", MontarPacote(x86).Bytes);
    FServidor->Publicar("estoque.zip", MontarPacote(x64).Bytes);
  }
  TPacoteAtualizacao Resolver(TPlataforma AEstacao, const std::string& ACaminho) {
    const fs::path exe = FLocal / "OrbantaFrente.exe";
    EXPECT_TRUE(TEscritorPE::Gravar(exe, TDescricaoPE::Programa("Vardeon", "OrbantaFrente", "855", AEstacao == x86)));
    TArquivoInfo info(exe.string());
    auto programa = std::make_shared<TPrograma>();
    programa->SetVersao(855);
    programa->SetUrl(FServidor->Url(ACaminho));
    info.SetPrograma(programa);
    FServidor->LimparRegistro();
    return P::Resolver(info, false, AEstacao);
  }
  std::unique_ptr<TServidorTeste> FServidor;
  TPastaDeTeste FLocal;
};

}  // namespace

TEST_F(ResolverComServidorDeTeste, PacoteDe32BitsCustaUmaConsultaDeTamanho) {
  const auto r = Resolver(x86, "/frente.zip");
  EXPECT_EQ(r.Url, FServidor->Url("/frente32.zip"));
  EXPECT_TRUE(r.SoPlataforma);
  const auto pedidos = FServidor->Requisicoes();
  ASSERT_EQ(pedidos.size(), 1u);
  EXPECT_EQ(pedidos[0].Metodo, "HEAD");
}

TEST_F(ResolverComServidorDeTeste, SondagemRemotaEmUmaConexao) {
  const auto r = Resolver(x64, "/frente.zip");
  EXPECT_EQ(r.Url, FServidor->Url("/frente.zip"));
  EXPECT_TRUE(r.SoPlataforma);
  EXPECT_LE(FServidor->Requisicoes().size(), 4u);
  EXPECT_EQ(FServidor->Conexoes(), 1u);
}

// When the server answers badly the default package cannot be shown to be 64-bit, so a
// 32-bit workstation is given the default address (and its verification after download
// decides); a 64-bit workstation changing platform only is given nothing.
TEST_F(ResolverComServidorDeTeste, ServidoresQueRespondemMal) {
  struct Caso {
    const char* caminho;
    TPlataforma estacao;
    std::string url;
    std::string motivo;
  };
  const Caso casos[] = {
      {"/redireciona/frente.zip", x86, FServidor->Url("/redireciona/frente32.zip"), ""},
      {"/redireciona/estoque.zip", x86, "", "falta publicar o estoque32.zip"},
      {"/nao-existe/frente.zip", x86, FServidor->Url("/nao-existe/frente.zip"), ""},
      {"/redireciona-ausente/frente.zip", x86, FServidor->Url("/redireciona-ausente/frente.zip"), ""},
      {"/sem-tamanho/frente.zip", x86, FServidor->Url("/sem-tamanho/frente.zip"), ""},
      {"/ignora-intervalo/estoque.zip", x86, FServidor->Url("/ignora-intervalo/estoque.zip"), ""},
      {"/intervalo-curto/estoque.zip", x86, FServidor->Url("/intervalo-curto/estoque.zip"), ""},
      {"/ignora-intervalo/frente.zip", x64, "", ""},
      {"/intervalo-curto/frente.zip", x64, "", ""},
      {"/sem-tamanho/frente.zip", x64, "", ""},
  };
  for (const auto& c : casos) {
    const auto r = Resolver(c.estacao, c.caminho);
    EXPECT_EQ(r.Url, c.url) << c.caminho;
    EXPECT_EQ(r.Motivo, c.motivo) << c.caminho;
    // Never more than the size probe of the 32-bit address plus one remote probe (a
    // followed redirect adds one request per answer it redirects).
    std::size_t respondidas = 0;
    for (const auto& p : FServidor->Requisicoes()) respondidas += (p.Status < 300 || p.Status >= 400);
    EXPECT_LE(respondidas, 5u) << c.caminho;
  }
}
