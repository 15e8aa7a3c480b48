// The card list driven by the real pointer and keyboard (XTest) on a private X server.
// GoogleTest before Xlib: Xlib's macros (None, Bool) would break GoogleTest's headers.
#include <gtest/gtest.h>

#include "plataforma/janelas/Formulario.h"
#include "plataforma/motor/FuncoesMotor.h"
#include "src/controles/Vardeon.Controles.Badge.h"
#include "src/controles/Vardeon.Controles.ListaCards.h"
#include "src/controles/Vardeon.Controles.Rotulo.h"
#include "src/controles/Vardeon.Tema.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <chrono>
#include <functional>
#include <thread>

#include "plataforma/ServidorX.h"
#include "tests/plataforma/EsperaNoLaco.h"

namespace {

using namespace std::chrono_literals;

::testing::Environment* const kAmbienteX = ::testing::AddGlobalTestEnvironment(new TAmbienteX);

constexpr int kX = 100, kY = 100;  // the form on the screen

// The test's user: its own connection that moves the real pointer and presses real keys.
class TUsuario {
 public:
  TUsuario() : D(XOpenDisplay(nullptr)) {}
  ~TUsuario() {
    if (D) XCloseDisplay(D);
  }
  void Mover(int x, int y) {
    XTestFakeMotionEvent(D, DefaultScreen(D), kX + x, kY + y, CurrentTime);
    XFlush(D);
  }
  void Botao(unsigned botao, bool baixo) {
    XTestFakeButtonEvent(D, botao, baixo, CurrentTime);
    XFlush(D);
  }
  void Clicar(int x, int y) {
    Mover(x, y);
    Botao(1, true);
    Botao(1, false);
  }
  void Tecla(KeySym k) {
    const KeyCode c = XKeysymToKeycode(D, k);
    XTestFakeKeyEvent(D, c, True, CurrentTime);
    XTestFakeKeyEvent(D, c, False, CurrentTime);
    XFlush(D);
  }
  Display* D;
};

}  // namespace

class ListaCardsX11 : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(Servidor.Ok()) << Servidor.Descricao();
    ASSERT_TRUE(CarregarMotor(SKMOTOR_CAMINHO));
    ASSERT_NE(Usuario.D, nullptr);
    Form.SetBorderStyle(bsNone);
    Form.SetBounds(kX, kY, 600, 484);
    Lista = TComponente::Criar<TListaCardsC>(&Form);
    Lista->SetParent(&Form);
    Lista->SetAlign(alClient);
    Lista->SetLayout(lcLista);
    Lista->SetAlturaCard(52);
    Lista->SetEspacamento(6);
    Lista->SetMargem(0);
    Lista->SetSelecao(msMultipla);
    for (int i = 0; i < 200; ++i) Lista->Itens().Acrescentar("Item " + std::to_string(i + 1), "", "k" + std::to_string(i));
    Form.Show();
    Usuario.Mover(300, 200);
    ASSERT_TRUE(EsperarAte([&] { return Lista->MouseSobre(); }));
    Lista->SetFocus();
  }
  // The client point of card i's middle.
  TPonto MeioDoCard(int i) const {
    const TRetangulo r = Lista->TelaDe(Lista->RetanguloDoCard(i));
    return {(r.Left + r.Right) / 2 - 40, (r.Top + r.Bottom) / 2};
  }
  TServidorX Servidor{false};
  TUsuario Usuario;
  TFormulario Form{nullptr};
  TListaCardsC* Lista = nullptr;
};

TEST_F(ListaCardsX11, EntalhesDaRodaPolegarETrilha) {
  Usuario.Botao(5, true), Usuario.Botao(5, false);
  Usuario.Botao(5, true), Usuario.Botao(5, false);
  ASSERT_TRUE(EsperarAte([&] { return Lista->PosicaoRolagem() == 200; })) << Lista->PosicaoRolagem();
  Usuario.Botao(4, true), Usuario.Botao(4, false);
  ASSERT_TRUE(EsperarAte([&] { return Lista->PosicaoRolagem() == 100; })) << Lista->PosicaoRolagem();

  // Dragging the thumb by 30 pixels moves 30 · range / (track − thumb) content pixels.
  const TRetangulo polegar = Lista->RetanguloPolegar();
  const int livre = Lista->RetanguloTrilha().Height() - polegar.Height();
  const int x = (polegar.Left + polegar.Right) / 2, y = (polegar.Top + polegar.Bottom) / 2;
  Usuario.Mover(x, y);
  Usuario.Botao(1, true);
  // Each step waits for the last: the window layer may merge a motion ahead of the press.
  ASSERT_TRUE(EsperarAte([&] { return Lista->MouseCapture(); }));
  for (int passo = 1; passo <= 3; ++passo) {
    Usuario.Mover(x, y + 10 * passo);
    EsperarAte([&] { return Lista->PosicaoRolagem() == 100 + MulDiv(10 * passo, Lista->AlcanceRolagem(), livre); }, 500);
  }
  Usuario.Botao(1, false);
  const int esperado = 100 + MulDiv(30, Lista->AlcanceRolagem(), livre);
  ASSERT_TRUE(EsperarAte([&] { return Lista->PosicaoRolagem() == esperado; })) << Lista->PosicaoRolagem();

  // A press on the track below the thumb pages down by one client height.
  Usuario.Clicar(x, Lista->ClientHeight() - 3);
  ASSERT_TRUE(EsperarAte([&] { return Lista->PosicaoRolagem() == esperado + Lista->ClientHeight(); }))
      << Lista->PosicaoRolagem();
  EXPECT_EQ(Lista->IndiceFoco(), -1) << "presses on the bar do not reach the cards";
}

TEST_F(ListaCardsX11, ArrasteSoltoComVelocidadeDeslizaEAssenta) {
  int soltouEm = -1;
  Lista->OnMouseUp = [&](TControle*, TBotaoMouse, TShiftState, int, int) { soltouEm = Lista->PosicaoRolagem(); };
  int cliques = 0;
  Lista->OnCardClick = [&](TListaCardsC*, int) { ++cliques; };
  Usuario.Mover(200, 400);
  Usuario.Botao(1, true);
  ASSERT_TRUE(EsperarAte([&] { return Lista->MouseCapture(); }));
  for (int passo = 1; passo <= 8; ++passo) {
    Usuario.Mover(200, 400 - 30 * passo);
    EsperarAte([&] { return Lista->PosicaoRolagem() >= 30 * passo - 6; }, 500);
  }
  Usuario.Botao(1, false);
  ASSERT_TRUE(EsperarAte([&] { return soltouEm >= 0; }));
  EXPECT_GE(soltouEm, 200);
  ASSERT_TRUE(EsperarAte([&] { return !Lista->RolagemAtiva(); }));
  EXPECT_GT(Lista->PosicaoRolagem(), soltouEm + 50) << "the content kept gliding after the release";
  EXPECT_EQ(cliques, 0) << "a drag is no click";
  EXPECT_EQ(Lista->Velocidade(), 0);
}

TEST_F(ListaCardsX11, TecladoEMarcasComLimite) {
  Lista->SetLimiteSelecao(2);
  for (int i : {0, 1, 2}) {
    const TPonto p = MeioDoCard(i);
    Usuario.Clicar(p.X, p.Y);
    ASSERT_TRUE(EsperarAte([&] { return Lista->IndiceFoco() == i; }));
  }
  EXPECT_EQ(Lista->Marcados(), (std::vector<int>{0, 1})) << "the limit refuses a third mark";

  Usuario.Tecla(XK_Down);
  ASSERT_TRUE(EsperarAte([&] { return Lista->IndiceFoco() == 3; }));
  Usuario.Tecla(XK_End);
  ASSERT_TRUE(EsperarAte([&] { return Lista->IndiceFoco() == 199; }));
  EXPECT_EQ(Lista->PosicaoRolagem(), Lista->AlcanceRolagem()) << "the last card is scrolled into view";
  Usuario.Tecla(XK_space);
  Usuario.Tecla(XK_Home);
  ASSERT_TRUE(EsperarAte([&] { return Lista->IndiceFoco() == 0; }));
  EXPECT_EQ(Lista->PosicaoRolagem(), 0);
  EXPECT_EQ(Lista->Marcados(), (std::vector<int>{0, 1})) << "Space on a third card is refused by the limit too";
  Usuario.Tecla(XK_space);
  ASSERT_TRUE(EsperarAte([&] { return Lista->Marcados() == std::vector<int>{1}; }));
}

namespace {
// A card-bound control that lets the base run drag-to-scroll, with a click handler.
class TBotaoDeCard : public TControleDeCardC {
 public:
  explicit TBotaoDeCard(TComponente* dono) : TControleDeCardC(dono) { FGestoPelaBase = true; }

 protected:
  void PintarConteudo(TCanvas& c) override { c.Preencher(ClientRect(), clRed); }
};
}  // namespace

TEST_F(ListaCardsX11, FilhoDoModeloArrastaSemCliqueEPainelRealRecebeOClique) {
  auto* botao = TComponente::Criar<TBotaoDeCard>(&Form);
  botao->SetBounds(300, 10, 60, 30);
  botao->SetParent(Lista);
  int cliquesDoBotao = 0;
  botao->OnClick = [&](TControle*) { ++cliquesDoBotao; };
  std::vector<int> cliquesDoCard;
  Lista->OnCardClick = [&](TListaCardsC*, int i) { cliquesDoCard.push_back(i); };
  Lista->SetIndiceFoco(1);
  ASSERT_TRUE(Lista->Modelo()->Visible());

  // A click on the child on the live panel is the child's.
  const TRetangulo card = Lista->TelaDe(Lista->RetanguloDoCard(1));
  Usuario.Clicar(card.Left + 320, card.Top + 25);
  ASSERT_TRUE(EsperarAte([&] { return cliquesDoBotao == 1; }));
  EXPECT_TRUE(cliquesDoCard.empty());

  // A drag that starts on the child scrolls the list, and the child's click does not fire.
  Usuario.Mover(card.Left + 320, card.Top + 25);
  Usuario.Botao(1, true);
  ASSERT_TRUE(EsperarAte([&] { return botao->MouseCapture(); }));
  for (int passo = 1; passo <= 4; ++passo) {
    Usuario.Mover(card.Left + 320, card.Top + 25 - 15 * passo);
    EsperarAte([&] { return Lista->PosicaoRolagem() >= 15 * passo - 6; }, 500);
  }
  Usuario.Botao(1, false);
  ASSERT_TRUE(EsperarAte([&] { return !Lista->RolagemAtiva() && Lista->PosicaoRolagem() > 0; }));
  EXPECT_GE(Lista->PosicaoRolagem(), 40);
  EXPECT_EQ(cliquesDoBotao, 1) << "the drag suppressed the child's click";

  // A click on the panel's own surface is a card click.
  Lista->RolarPara(0);
  ASSERT_TRUE(EsperarAte([&] { return Lista->Modelo()->Visible() && Lista->Modelo()->Top() == card.Top; }));
  Usuario.Clicar(card.Left + 200, card.Top + 45);
  ASSERT_TRUE(EsperarAte([&] { return cliquesDoCard == std::vector<int>{1}; }));
  EXPECT_EQ(cliquesDoBotao, 1);
}

TEST_F(ListaCardsX11, BadgeDoModeloArrastaAListaSemClicar) {
  auto* badge = TComponente::Criar<TBadgeC>(&Form);
  badge->SetBounds(300, 10, 90, 26);
  badge->SetTexto("Na fila");
  badge->SetParent(Lista);
  int cliques = 0;
  badge->OnClick = [&](TControle*) { ++cliques; };
  std::vector<int> cliquesDoCard;
  Lista->OnCardClick = [&](TListaCardsC*, int i) { cliquesDoCard.push_back(i); };
  Lista->SetIndiceFoco(1);
  ASSERT_TRUE(Lista->Modelo()->Visible());
  ASSERT_TRUE(EsperarAte([&] { return !badge->RetanguloPintado().Vazio(); }));
  const TRetangulo card = Lista->TelaDe(Lista->RetanguloDoCard(1));
  const int x = card.Left + 300 + badge->RetanguloPintado().Left + 10, y = card.Top + 10 + 13;

  // A still press and release on the badge is its click.
  Usuario.Clicar(x, y);
  ASSERT_TRUE(EsperarAte([&] { return cliques == 1; }));

  // A press that turns into a vertical drag scrolls the list and does not click.
  Usuario.Mover(x, y);
  Usuario.Botao(1, true);
  ASSERT_TRUE(EsperarAte([&] { return badge->Pressionado(); }));
  for (int passo = 1; passo <= 4; ++passo) {
    Usuario.Mover(x, y - 15 * passo);
    EsperarAte([&] { return Lista->PosicaoRolagem() >= 15 * passo - 6; }, 500);
  }
  Usuario.Botao(1, false);
  ASSERT_TRUE(EsperarAte([&] { return !Lista->RolagemAtiva() && Lista->PosicaoRolagem() > 0; }));
  EXPECT_GE(Lista->PosicaoRolagem(), 40);
  EsperarAte([] { return false; }, 150);
  EXPECT_EQ(cliques, 1) << "the drag suppressed the badge's click";
  EXPECT_TRUE(cliquesDoCard.empty());

  // The next still press clicks again.
  Lista->RolarPara(0);
  ASSERT_TRUE(EsperarAte([&] { return Lista->Modelo()->Visible() && Lista->Modelo()->Top() == card.Top; }));
  Usuario.Clicar(x, y);
  ASSERT_TRUE(EsperarAte([&] { return cliques == 2; }));
}
