/*
 * Tests TAnimacaoC on a form whose controls' clock is a TRelogioDoLaco, so animation timers move
 * only when a test advances that clock and drains the loop. The cases check the built-in result
 * documents and their colours, play on becoming visible with one end event, the exclamation's dot
 * geometry, and that a remote session or switched-off animations jump straight to the last frame.
 */
#include <chrono>

#include "TesteControle.h"
#include "comum/RelogioDoLaco.h"
#include "comum/VariavelDeTeste.h"
#include "controles/animacao/AnimacaoLottie.h"
#include "controles/animacao/Metronomo.h"
#include "controles/animacao/Relogio.h"
#include "controles/desenho/Pintura.h"
#include "controles/desenho/Tema.h"
#include "plataforma/janelas/LacoEventos.h"

using namespace VardeonLocal;
using namespace std::chrono_literals;

class Animacao : public TesteControle {
protected:
  void SetUp() override {
    TesteControle::SetUp();
    // Installed before each test and cleared in TearDown, so no later test is left pointing at
    // this fixture's clock after it is destroyed.
    DefinirRelogio(&Relogio);
  }
  void TearDown() override { DefinirRelogio(nullptr); }
  // The controls' clock and their loop's: the timers fire when the test moves it.
  TRelogioDoLaco Relogio{5000ms};
};

TEST_F(Animacao, DocumentosProntosDuram700msECorDoCirculoPorResultado) {
  EXPECT_EQ(DocumentoPronto(prNenhuma), "");
  const std::string sucesso = DocumentoPronto(prSucesso);
  // rfind from position 0 can only match at the start, so this is a prefix check: the document
  // must open with exactly this header.
  EXPECT_EQ(sucesso.rfind(R"({"v":"5.7.4","fr":60,"ip":0,"op":42,"w":96,"h":96,"nm":"sucesso")", 0), 0u);
  EXPECT_NE(sucesso.find("[0.1804,0.4902,0.3098,1]"), std::string::npos) << "the success colour";
  EXPECT_NE(sucesso.find("[1,1,1,1]"), std::string::npos) << "the white symbol";

  const std::pair<TAnimacaoProntaC, TCor> casos[] = {
      {prSucesso, Paleta.Sucesso}, {prAlerta, Paleta.Alerta}, {prErro, Paleta.Erro}};
  for (auto [pronta, cor] : casos) {
    auto* a = Novo<TAnimacaoC>(nullptr, {0, 0, 36, 36});
    a->SetPronta(pronta);
    ASSERT_TRUE(a->Carregada()) << pronta;
    // The header's 42 frames at 60 per second give 42 / 60 = 0.7 s, the 700 ms expected here.
    EXPECT_EQ(a->DuracaoMs(), 700);
    a->SetProgresso(1);  // the last frame
    const TBitmap32& b = Pintar();
    // The 96-unit canvas is scaled by 0.375: the circle (diameter 31.5) fills the control.
    EXPECT_GT(Contar(b, {6, 3, 30, 8}, cor, 30), 30) << pronta << ": circle in the outcome's colour";
    EXPECT_GT(Contar(b, {8, 8, 28, 28}, clWhite, 40), 8) << pronta << ": white symbol";
    // Tolerance 0: the control's corner must be exactly the form's background, so nothing is
    // painted outside the circle there.
    EXPECT_TRUE(Perto(b.Pixel(0, 0), kFundoForm, 0));
    GravarSeFalhou(b, "animacao_" + std::to_string(pronta));
    // Released each round so the next outcome's control is the only one painted at the same place.
    a->Liberar();
  }
}

TEST_F(Animacao, AoAparecerTocaUmaVezETerminaNoUltimoQuadro) {
  auto* a = Novo<TAnimacaoC>(nullptr, {0, 0, 36, 36});
  a->SetVisible(false);
  int terminou = 0;
  a->OnTerminar = [&](TAnimacaoC*) { ++terminou; };
  a->SetPronta(prAlerta);
  EXPECT_FALSE(a->Tocando()) << "hidden: a content change does not play";
  a->SetVisible(true);
  ASSERT_TRUE(a->Tocando()) << "becoming visible plays from the start";
  Relogio.Avancar(350ms);
  // Progress follows the clock directly: 350 of 700 ms is 0.5 before any message is processed.
  EXPECT_DOUBLE_EQ(a->Progresso(), 0.5);
  // The control steps on its timer, which runs on our clock.
  TLacoEventos::Atual().ProcessarMensagens();
  EXPECT_EQ(terminou, 0) << "no step is due before time moves";
  // 350 + 400 = 750 ms passes the 700 ms length, so the next processed step ends the play.
  Relogio.Avancar(400ms);
  TLacoEventos::Atual().ProcessarMensagens();
  EXPECT_EQ(terminou, 1);
  EXPECT_FALSE(a->Tocando());
  EXPECT_DOUBLE_EQ(a->Progresso(), 1) << "the last frame stays";
  for (int i = 0; i < 5; ++i) TLacoEventos::Atual().ProcessarMensagens();
  EXPECT_EQ(terminou, 1) << "fires once";

  a->SetVisible(false);
  a->SetLottie("   ");
  EXPECT_TRUE(a->Carregada()) << "a blank document falls back to the built-in one";
  a->SetLottie("{isto não é json");
  // Text that is not blank and not valid JSON leaves the control unloaded, with a duration of 0.
  EXPECT_FALSE(a->Carregada());
  EXPECT_EQ(a->DuracaoMs(), 0);
}

TEST_F(Animacao, AlertaMostraOPontoDaExclamacao) {
  // The dot is a 0.01-long segment with round caps, 8 units across, centred at (48, 66).
  const std::pair<int, TRetangulo> casos[] = {{96, {46, 64, 50, 68}}, {36, {17, 24, 19, 25}}};
  for (auto [lado, ponto] : casos) {
    auto* a = Novo<TAnimacaoC>(nullptr, {0, 0, lado, lado});
    a->SetPronta(prAlerta);
    a->SetProgresso(1);
    const TBitmap32& b = Pintar();
    EXPECT_EQ(Contar(b, ponto, clWhite, 60), Area(ponto)) << lado << ": the dot is drawn";
    // Between the bar (ending at 53 + 3.5) and the dot (starting at 62) the circle shows.
    const int y = lado * 59 / 96;
    EXPECT_TRUE(Perto(b.Pixel(lado / 2, y), Paleta.Alerta, 40)) << lado << ": a gap between bar and dot";
    GravarSeFalhou(b, "animacao_alerta_" + std::to_string(lado));
    a->Liberar();
  }
}

TEST_F(Animacao, NumaSessaoRemotaMostraOUltimoQuadroETerminaJa) {
  // The guard restores or removes XRDP_SESSION when the test ends, so the session does not leak
  // into the next test.
  const TVariavelDeTeste xrdp("XRDP_SESSION", "1");
  ASSERT_EQ(ChavesExibicao.Animacao, 0) << "the normal setting follows the session";
  auto* a = Novo<TAnimacaoC>(nullptr, {0, 0, 36, 36});
  int terminou = 0;
  a->OnTerminar = [&](TAnimacaoC*) { ++terminou; };
  a->SetPronta(prSucesso);
  // Even an explicit Tocar in this session ends at once instead of starting a play.
  a->Tocar();
  EXPECT_FALSE(a->Tocando());
  EXPECT_EQ(terminou, 1) << "OnTerminar fires at once";
  EXPECT_DOUBLE_EQ(a->Progresso(), 1) << "the last frame";
}

TEST_F(Animacao, ComAnimacoesDesligadasMostraOUltimoQuadroETerminaJa) {
  // ChavesExibicao is global, so the old value is saved here and put back by hand before the last
  // part of the test.
  const std::uint8_t antes = ChavesExibicao.Animacao;
  ChavesExibicao.Animacao = 2;
  auto* a = Novo<TAnimacaoC>(nullptr, {0, 0, 36, 36});
  a->SetVisible(false);
  int terminou = 0;
  a->OnTerminar = [&](TAnimacaoC*) { ++terminou; };
  a->SetPronta(prErro);
  a->SetVisible(true);
  EXPECT_FALSE(a->Tocando());
  EXPECT_EQ(terminou, 1) << "OnTerminar fires at once";
  EXPECT_DOUBLE_EQ(a->Progresso(), 1) << "the last frame";
  // A null Metronomo counts as empty: nothing was ever registered.
  EXPECT_TRUE(!Metronomo() || Metronomo()->Quantidade() == 0) << "nothing registered on the clock";
  a->SetRepetir(true);
  a->Tocar();
  // With Repetir on, the immediate finish does not fire OnTerminar, so the count stays at 1 from
  // the first play.
  EXPECT_EQ(terminou, 1) << "a looping animation never ends";
  ChavesExibicao.Animacao = antes;

  // Runs after the setting is restored, so it shows TocarAoAparecer alone stops a play on showing.
  a->SetTocarAoAparecer(false);
  a->SetVisible(false);
  a->SetVisible(true);
  EXPECT_FALSE(a->Tocando()) << "without TocarAoAparecer showing does not play";
}
