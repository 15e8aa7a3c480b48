// The result animation's pointer tip on a real X server: it shows after the pointer rested on
// the control, and goes when the pointer leaves.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>

#include "comum/EsperaNoLaco.h"
#include "comum/RelogioDoLaco.h"
#include "comum/ServidorX.h"
#include "controles/animacao/AnimacaoLottie.h"
#include "plataforma/janelas/Formulario.h"

TEST(DicaAnimacao, MostraDepoisDaPausaEOcultaAoSair) {
  ASSERT_TRUE(CarregarMotor(SKMOTOR_CAMINHO));
  TServidorX x(false);
  if (!x.Ok()) {
    if (const char* ci = std::getenv("CI"); ci && std::string(ci) == "true") ADD_FAILURE() << x.Descricao();
    GTEST_SKIP() << x.Descricao();
  }
  TFormulario form(nullptr);
  form.SetBounds(100, 100, 300, 200);
  auto* a = TComponente::Criar<TAnimacaoC>(&form);
  a->SetParent(&form);
  a->SetBounds(40, 40, 36, 36);
  a->SetHint("Atualização concluída");
  form.Show();
  ASSERT_TRUE(EsperarAte([&] { return form.Nativa() != nullptr; }));
  // From here the tip's delay runs on the test's clock.
  TRelogioDoLaco relogio;
  const auto atraso = std::chrono::milliseconds(TDica::kAtrasoMs);

  // Without ShowHint the pointer over the control brings nothing.
  form.EntradaMouse(TFormulario::tmMover, mbLeft, {50, 50}, 0, 0);
  EXPECT_EQ(a->Dica(), nullptr);
  form.EntradaMouse(TFormulario::tmMover, mbLeft, {250, 150}, 0, 10);

  a->SetShowHint(true);
  form.EntradaMouse(TFormulario::tmMover, mbLeft, {50, 50}, 0, 20);
  ASSERT_NE(a->Dica(), nullptr);
  EXPECT_TRUE(a->Dica()->Aguardando());
  EXPECT_FALSE(a->Dica()->Visivel()) << "not at once: after the pointer rests";
  relogio.Avancar(atraso - std::chrono::milliseconds(1));
  TLacoEventos::Atual().ProcessarMensagens();
  EXPECT_FALSE(a->Dica()->Visivel()) << "not before the pointer rested for the whole delay";
  relogio.Avancar(std::chrono::milliseconds(1));
  ASSERT_TRUE(EsperarAte([&] { return a->Dica()->Visivel(); }, 3000));
  EXPECT_EQ(a->Dica()->Texto(), "Atualização concluída");
  EXPECT_GT(a->Dica()->Area().Width(), 20);

  // The pointer leaves: the tip goes, and does not come back by itself.
  form.EntradaMouse(TFormulario::tmMover, mbLeft, {250, 150}, 0, 30);
  EXPECT_FALSE(a->Dica()->Visivel());
  relogio.Avancar(2 * atraso);
  TLacoEventos::Atual().ProcessarMensagens();
  EXPECT_FALSE(a->Dica()->Visivel());

  // Back over it, then a click: gone too.
  form.EntradaMouse(TFormulario::tmMover, mbLeft, {50, 50}, 0, 40);
  relogio.Avancar(atraso);
  ASSERT_TRUE(EsperarAte([&] { return a->Dica()->Visivel(); }, 3000));
  form.EntradaMouse(TFormulario::tmBaixo, mbLeft, {50, 50}, mkEsquerdo, 50);
  EXPECT_FALSE(a->Dica()->Visivel());
  form.EntradaMouse(TFormulario::tmCima, mbLeft, {50, 50}, 0, 60);
}
