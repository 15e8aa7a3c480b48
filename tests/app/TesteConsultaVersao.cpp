/*
 * Tests of ConsultarVersaoPublicada against the demo version service. SetUp writes two JSON
 * records into a fresh temporary folder. Each test then calls Iniciar, which starts the service on
 * those records and points ORBANTA_VERSOES_URL at it, before any query. The expected credentials
 * come from CredenciaisDoAmbiente unless a password is passed in. TearDown stops the service,
 * clears the three variables and removes the folder.
 */
#include <gtest/gtest.h>

#include <stdlib.h>

#include <fstream>

#include "ServicoVersoes.h"
#include "app/uAtualizacaoAPI.h"
#include "atualizacao/DTO.Programa.h"

namespace fs = std::filesystem;

namespace {

// The demo version service on a free loopback port with two records, and the updater's
// settings pointed at it. Settings are restored afterwards.
class ConsultaVersao : public ::testing::Test {
protected:
  void SetUp() override {
    // mkdtemp rewrites the trailing XXXXXX in place, so the template must be a writable array and
    // not a string literal.
    char modelo[] = "/tmp/orbanta-versoes-XXXXXX";
    FPasta = mkdtemp(modelo);
    // Each record file is the product name plus ".json"; the check at 141 shows "${BASE}" comes
    // back as the running service's base address.
    std::ofstream(FPasta / "OrbantaFrente.json")
        << R"({"Codprogramas": 3, "Nomeprograma": "Frente de Caixa", "Versao": 857,
              "Url": "${BASE}/pacotes/Frente.zip", "Nomeexe": "Frente.exe", "Status": "ok"})";
    // A product name with a space, and a record with only Versao and Url, whose padded value must
    // come back untouched.
    std::ofstream(FPasta / "Orbanta Escritorio.json") << R"({"Versao": 12, "Url": " x "})";
    // Cleared so that leftover credentials from the shell or an earlier test reach neither the
    // service nor the query.
    unsetenv("ORBANTA_VERSOES_USUARIO");
    unsetenv("ORBANTA_VERSOES_SENHA");
  }
  void TearDown() override {
    // The service is stopped before the folder it reads records from is deleted.
    FServico.reset();
    unsetenv("ORBANTA_VERSOES_URL");
    unsetenv("ORBANTA_VERSOES_USUARIO");
    unsetenv("ORBANTA_VERSOES_SENHA");
    std::error_code ec;
    fs::remove_all(FPasta, ec);
  }
  void Iniciar(TFalhaServico AFalha = TFalhaServico::fsNenhuma, const std::string& ASenha = "") {
    TOpcoesServico opcoes;
    opcoes.PastaRegistros = FPasta;
    CredenciaisDoAmbiente(opcoes.Usuario, opcoes.Senha);
    if (!ASenha.empty()) opcoes.Senha = ASenha;
    opcoes.Falha = AFalha;
    FServico = TServicoVersoes::Criar(opcoes);
    ASSERT_TRUE(FServico);
    FServico->Iniciar();
    // The base is given with a trailing "/" here; the first test then drops it to check that both
    // forms work.
    setenv("ORBANTA_VERSOES_URL", (FServico->Base() + "/").c_str(), 1);
  }
  fs::path FPasta;
  std::unique_ptr<TServicoVersoes> FServico;
};

}  // namespace

TEST_F(ConsultaVersao, RespostaDoServicoViraORegistro) {
  Iniciar();
  auto programa = ConsultarVersaoPublicada("OrbantaFrente");
  ASSERT_TRUE(programa);
  EXPECT_EQ(programa->Codprogramas(), 3);
  EXPECT_EQ(programa->Nomeprograma(), "Frente de Caixa");
  EXPECT_EQ(programa->Versao(), 857);
  EXPECT_EQ(programa->Url(), FServico->Base() + "/pacotes/Frente.zip");
  EXPECT_EQ(programa->Nomeexe(), "Frente.exe");

  // The product name goes as one query value, spaces and all; the base may lack its "/".
  setenv("ORBANTA_VERSOES_URL", FServico->Base().c_str(), 1);
  auto escritorio = ConsultarVersaoPublicada("Orbanta Escritorio");
  ASSERT_TRUE(escritorio);
  EXPECT_EQ(escritorio->Versao(), 12);
  EXPECT_EQ(escritorio->Url(), " x ");
}

TEST_F(ConsultaVersao, SemRegistroOuComFalhaNaoHaRegistro) {
  Iniciar();
  EXPECT_FALSE(ConsultarVersaoPublicada("OrbantaDesconhecido"));  // 404
  // The service's query count shows that an empty name is rejected before any request is sent.
  const int antes = FServico->Consultas();
  EXPECT_FALSE(ConsultarVersaoPublicada(""));
  EXPECT_EQ(FServico->Consultas(), antes) << "um nome vazio não deveria gerar consulta";

  // Credentials from the settings: a wrong password is refused by the service.
  setenv("ORBANTA_VERSOES_SENHA", "outra", 1);
  // The query now sends "outra", which the service refuses; unsetting it brings back the default
  // password the service was started with.
  EXPECT_FALSE(ConsultarVersaoPublicada("OrbantaFrente"));
  unsetenv("ORBANTA_VERSOES_SENHA");
  EXPECT_TRUE(ConsultarVersaoPublicada("OrbantaFrente"));
}

TEST_F(ConsultaVersao, CredenciaisDaConfiguracaoSubstituemAsPadrao) {
  // The service expects a password the defaults lack, so the query succeeds only once the
  // environment carries the same password.
  Iniciar(TFalhaServico::fsNenhuma, "segredo-da-instalacao");
  EXPECT_FALSE(ConsultarVersaoPublicada("OrbantaFrente"));
  setenv("ORBANTA_VERSOES_SENHA", "segredo-da-instalacao", 1);
  EXPECT_TRUE(ConsultarVersaoPublicada("OrbantaFrente"));
}

TEST_F(ConsultaVersao, FalhasDoServico) {
  const std::pair<TFalhaServico, const char*> falhas[] = {{TFalhaServico::fsInacessivel, "inacessível"},
                                                          {TFalhaServico::fsNaoAutorizado, "401"},
                                                          {TFalhaServico::fsErroInterno, "500"},
                                                          {TFalhaServico::fsCorpoVazio, "corpo vazio"}};
  // Each kind of failure gets a new service. Resetting it stops the old service before the next
  // Iniciar starts another and rewrites the URL.
  for (const auto& [falha, nome] : falhas) {
    Iniciar(falha);
    EXPECT_FALSE(ConsultarVersaoPublicada("OrbantaFrente")) << nome;
    FServico.reset();
  }
}

TEST_F(ConsultaVersao, JsonMalFormadoNaoDerrubaAConsulta) {
  Iniciar(TFalhaServico::fsJsonInvalido);
  // The record is kept as far as it was filled; what matters is that nothing escapes.
  std::unique_ptr<TPrograma> programa;
  EXPECT_NO_THROW(programa = ConsultarVersaoPublicada("OrbantaFrente"));
  // Even for invalid JSON, a record object is returned rather than null.
  EXPECT_TRUE(programa);
}
