// Closing with a wait: the family's programs run under Wine on the test's display, are asked
// through their windows to close, and are killed only when they do not.
#include <gtest/gtest.h>

#include <cstdlib>

#include "app/uAtualizacaoAPI.h"
#include "comum/Aguardar.h"
#include "plataforma/Execucao.h"
#include "plataforma/WineDeTeste.h"
#include "plataforma/janelas/JanelasDeProcesso.h"

using namespace wine_de_teste;

namespace {

// Each test closes its own product (Caixa, Balcao), which no other test runs, so ctest may
// run them side by side with the other closing tests.
class FecharComEspera : public ::testing::Test {
protected:
  void SetUp() override {
    const std::string motivo = PrepararWine();
    if (!motivo.empty()) PULAR_SEM_FERRAMENTA(motivo);
    // The programs' windows are the point.
    if (!std::getenv("DISPLAY")) PULAR_SEM_FERRAMENTA("sem display");
  }
  void TearDown() override { unsetenv("ORBANTA_ESPERA_FECHAR"); }

  // Starts a program and waits until its window is on the display: a program still starting
  // has nothing to be asked.
  TIdProcesso IniciarComJanela(const fs::path& APrograma) {
    if (!IniciarDesanexado(APrograma)) return 0;
    const auto ids = EsperarPrograma(APrograma);
    if (ids.size() != 1) return 0;
    const bool comJanela = AguardarAte([&] { return !JanelasDoProcesso(ids[0]).empty(); }, 60s, 100ms);
    return comJanela ? ids[0] : 0;
  }
  TPastaComProgramas FLoja;
};

}  // namespace

TEST(EsperaParaFechar, SoSegundosInteirosValem) {
  struct Caso {
    const char* valor;  // nullptr: unset
    int segundos;
  };
  const Caso casos[] = {{nullptr, 0}, {"", 0},    {"0", 0},   {"5", 5},          {" 7 ", 7},
                        {"-3", 0},    {"abc", 0}, {"2.5", 0}, {"99999999999", 0}};
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.valor ? caso.valor : "(unset)");
    if (caso.valor)
      setenv("ORBANTA_ESPERA_FECHAR", caso.valor, 1);
    else
      unsetenv("ORBANTA_ESPERA_FECHAR");
    EXPECT_EQ(EsperaParaFechar(), caso.segundos);
  }
  unsetenv("ORBANTA_ESPERA_FECHAR");
}

TEST_F(FecharComEspera, SemEsperaMataSemPerguntarComEsperaOProgramaFechaSozinho) {
  const fs::path caixa = FLoja.Copiar("Caixa.exe");
  const fs::path anotacao = caixa.string() + ".fechou";

  // The default: killed at once, it never sees a close request.
  ASSERT_NE(IniciarComJanela(caixa), 0);
  EXPECT_TRUE(FecharProcessosDoProduto("OrbantaCaixa"));
  EXPECT_TRUE(ProcessosDoPrograma(caixa).empty());
  EXPECT_FALSE(fs::exists(anotacao));

  // With a wait: the program is asked, notes it and ends by itself.
  ASSERT_NE(IniciarComJanela(caixa), 0);
  setenv("ORBANTA_ESPERA_FECHAR", "20", 1);
  EXPECT_TRUE(FecharProcessosDoProduto("OrbantaCaixa"));
  EXPECT_TRUE(ProcessosDoPrograma(caixa).empty());
  EXPECT_TRUE(fs::exists(anotacao)) << "o programa deveria ter recebido o pedido de fechar";
  EXPECT_TRUE(FoiFechado("OrbantaCaixa"));
}

TEST_F(FecharComEspera, ProgramaQueIgnoraOPedidoEMortoDepoisDaEspera) {
  const fs::path balcao = FLoja.Copiar("Balcao.exe");
  const TIdProcesso id = IniciarComJanela(balcao);
  ASSERT_NE(id, 0);

  // The request reaches its window, the wait runs out and the program is still there.
  auto processo = TProcessoAberto::Abrir(id);
  ASSERT_TRUE(processo);
  EXPECT_FALSE(PedirParaFechar(*processo, 1));
  EXPECT_EQ(ProcessosDoPrograma(balcao).size(), 1u);

  setenv("ORBANTA_ESPERA_FECHAR", "1", 1);
  EXPECT_TRUE(FecharProcessosDoProduto("OrbantaBalcao"));
  EXPECT_TRUE(ProcessosDoPrograma(balcao).empty());
  EXPECT_TRUE(FoiFechado("OrbantaBalcao"));
}
