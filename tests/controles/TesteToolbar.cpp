/*
 * Exercises the toolbar control inside the shared control fixture. Barra builds a 598×34 bar with
 * a title, an icon, a pill and a single minimise button. Each test then either paints the form and
 * counts pixels of an expected colour within a region, or feeds mouse input through the form and
 * checks capture, the button callback, the form's close query and its window state. The button
 * geometry follows from the width: the last button is a 26-pixel square, 4 pixels from the top,
 * ending 10 pixels before the right edge at 588.
 */
#include "TesteControle.h"
#include "controles/desenho/Pintura.h"
#include "controles/simples/Toolbar.h"

using namespace VardeonLocal;

namespace {
// Colour of the rounded square behind the title icon. The hover square of a window button is also
// expected in this colour, so counting it in the button's region tells hover from rest.
constexpr TCor kFundoIcone = Rgb(0x33, 0x49, 0x6B);
constexpr TCor kPill = Rgb(0x15, 0x65, 0xC0);
}  // namespace

class Toolbar : public TesteControle {
protected:
  // A 598-pixel width places the single window button at 562..588. The pill colour differs from
  // the bar's accent so its pixels can be counted apart from the background.
  TToolbarC* Barra() {
    auto* t = Novo<TToolbarC>(nullptr, {0, 0, 598, 34});
    t->SetTitulo("Atualização do Orbanta");
    t->SetIconeTitulo(icAtualizar);
    t->SetCorFundoIcone(kFundoIcone);
    t->SetTextoPill("Windows 10 · 64 bits");
    t->SetCorPill(kPill);
    t->SetCorTextoPill(clWhite);
    t->SetNegritoPill(true);
    t->SetArrastaJanela(true);
    t->SetBotoesJanela({bjMinimizar});
    return t;
  }
};

TEST_F(Toolbar, BarraPrincipalPintaIconeTituloPillEBotaoMinimizar) {
  TToolbarC* t = Barra();
  ASSERT_NE(t->BotaoMinimizar(), nullptr);
  EXPECT_EQ(t->BotaoFechar(), nullptr);
  // A 26-pixel square at top 4 is vertically centred in the 34-pixel bar (4 + 26 + 4).
  EXPECT_EQ(t->BotaoMinimizar()->BoundsRect(), (TRetangulo{588 - 26, 4, 588, 30}));
  EXPECT_EQ(t->EspacoDosBotoes()->BoundsRect().Right, 588 - 26 - 4) << "the spacer sits 4 pixels to the left";
  const TBitmap32& b = Pintar();
  // Pixel (1, 1) is outside every painted part, so it must be exactly the palette accent
  // (tolerance 0).
  EXPECT_TRUE(Perto(b.Pixel(1, 1), Paleta.Acento, 0));
  // The square is 22×22 = 484 pixels; a threshold of 200 allows for the rounded corners and for
  // the icon drawn over it.
  EXPECT_GT(Contar(b, {10, 6, 32, 28}, kFundoIcone, 4), 200) << "22-pixel rounded square at (10, 6)";
  EXPECT_GT(Contar(b, {10, 6, 32, 28}, clWhite, 40), 10) << "the white refresh icon on it";
  EXPECT_GT(Contar(b, {40, 6, 300, 28}, clWhite, 40), 40) << "white title from x = 40";
  EXPECT_GT(Contar(b, {40, 8, 560, 26}, kPill, 4), 300) << "the pill after the title";
  EXPECT_GT(Contar(b, {562, 4, 588, 30}, clWhite, 40), 8) << "the minus sign of the minimise button";
  // Zero pixels of the hover colour means the hover square is not drawn while the mouse is away
  // from the button.
  EXPECT_EQ(Contar(b, {562, 4, 588, 30}, kFundoIcone, 4), 0) << "no square at rest";
  GravarSeFalhou(b, "toolbar_principal");
}

TEST_F(Toolbar, FimDaExecucaoTrocaMinimizarPorFecharQueFechaOFormulario) {
  TToolbarC* t = Barra();
  std::vector<TBotaoJanelaC> clicados;
  t->OnBotaoJanela = [&](TToolbarC*, TBotaoJanelaC AB) { clicados.push_back(AB); };
  int pedidos = 0;
  // The handler counts each request and refuses it, so the fixture's form stays open while the
  // count shows the close went through OnCloseQuery.
  Form.OnCloseQuery = [&](TFormulario*, bool& APode) {
    ++pedidos;
    APode = false;
  };
  // Replacing the button set removes the minimise button, and the close button takes the same
  // slot, 562..588.
  t->SetBotoesJanela({bjFechar});
  EXPECT_EQ(t->BotaoMinimizar(), nullptr) << "the minimise button goes away";
  ASSERT_NE(t->BotaoFechar(), nullptr);
  EXPECT_EQ(t->BotaoFechar()->BoundsRect(), (TRetangulo{562, 4, 588, 30}));
  EXPECT_EQ(t->BotaoFechar()->Icone(), icX);

  // Under the mouse the button shows the lighter square; a click asks the form to close.
  Form.EntradaMouse(TFormulario::tmMover, mbLeft, {575, 17}, 0, 1000);
  const TBitmap32& b = Pintar();
  EXPECT_GT(Contar(b, {562, 4, 588, 30}, kFundoIcone, 4), 300) << "hover square in AcentoPill";
  // A press and a release at the same point inside the button make one click. The callback
  // receives bjFechar once, and the form is asked to close once.
  Form.EntradaMouse(TFormulario::tmBaixo, mbLeft, {575, 17}, mkEsquerdo, 1100);
  Form.EntradaMouse(TFormulario::tmCima, mbLeft, {575, 17}, 0, 1150);
  EXPECT_EQ(clicados, std::vector<TBotaoJanelaC>{bjFechar});
  EXPECT_EQ(pedidos, 1) << "the close button goes through the form's close query";
  GravarSeFalhou(b, "toolbar_fechar");
}

TEST_F(Toolbar, PillQueNaoCabeEhOmitida) {
  // At 200 pixels wide nothing is left after the title for the pill, so no pill colour appears
  // anywhere in the bar.
  auto* t = Novo<TToolbarC>(nullptr, {0, 0, 200, 34});
  t->SetTitulo("Atualização do Orbanta");
  t->SetTextoPill("Windows 10 · 64 bits");
  t->SetCorPill(kPill);
  EXPECT_EQ(Contar(Pintar(), {0, 0, 200, 34}, kPill, 4), 0);
}

TEST_F(Toolbar, ArrastoDeSeisPixelsIniciaOMovimentoEMinimizarMinimiza) {
  TToolbarC* t = Barra();
  // The system move releases the capture that the press gave the bar.
  Form.EntradaMouse(TFormulario::tmMover, mbLeft, {300, 17}, 0, 1000);
  // A press on empty bar area at x = 300 gives the bar the mouse capture.
  Form.EntradaMouse(TFormulario::tmBaixo, mbLeft, {300, 17}, mkEsquerdo, 1010);
  ASSERT_EQ(Form.Captura(), t);
  // A 5-pixel horizontal move stays under the drag threshold.
  Form.EntradaMouse(TFormulario::tmMover, mbLeft, {305, 17}, mkEsquerdo, 1020);
  EXPECT_EQ(Form.Captura(), t) << "5 pixels do not move the window";
  Form.EntradaMouse(TFormulario::tmMover, mbLeft, {306, 17}, mkEsquerdo, 1030);
  EXPECT_EQ(Form.Captura(), nullptr) << "6 pixels start the system move";
  Form.EntradaMouse(TFormulario::tmCima, mbLeft, {306, 17}, 0, 1040);

  // With dragging off, even a 20-pixel move keeps the capture, because the bar never hands the
  // move to the system.
  t->SetArrastaJanela(false);
  Form.EntradaMouse(TFormulario::tmBaixo, mbLeft, {300, 17}, mkEsquerdo, 2010);
  Form.EntradaMouse(TFormulario::tmMover, mbLeft, {320, 17}, mkEsquerdo, 2020);
  EXPECT_EQ(Form.Captura(), t) << "without ArrastaJanela the bar does not move the window";
  Form.EntradaMouse(TFormulario::tmCima, mbLeft, {320, 17}, 0, 2030);

  // Position 575 lies inside the minimise button (562..588); a hover, a press and a release there
  // minimise the form.
  Form.EntradaMouse(TFormulario::tmMover, mbLeft, {575, 17}, 0, 3000);
  Form.EntradaMouse(TFormulario::tmBaixo, mbLeft, {575, 17}, mkEsquerdo, 3010);
  Form.EntradaMouse(TFormulario::tmCima, mbLeft, {575, 17}, 0, 3020);
  EXPECT_EQ(Form.WindowState(), wsMinimized);
}
