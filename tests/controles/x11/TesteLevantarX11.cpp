// Carrying a card out of one list into another with the real pointer and keyboard (XTest) on a
// private X server without a compositing manager: the coordinator's calls, the target marks,
// and the drag picture's window as the server sees it.
// GoogleTest before Xlib: Xlib's macros (None, Bool) would break GoogleTest's headers.
#include <gtest/gtest.h>

#include "controles/desenho/Tema.h"
#include "controles/lista/DespachanteRoda.h"
#include "controles/lista/FantasmaArraste.h"
#include "controles/lista/ListaCards.h"
#include "controles/simples/Rotulo.h"
#include "plataforma/janelas/Formulario.h"
#include "plataforma/janelas/JanelaNativa.h"
#include "plataforma/motor/FuncoesMotor.h"

#include <X11/Xlib.h>
#include <X11/extensions/shape.h>
#include <X11/keysym.h>

#include <algorithm>
#include <string>
#include <vector>

#include "comum/EntradaX.h"
#include "comum/EsperaNoLaco.h"
#include "comum/ServidorX.h"
#include "controles/CoordenadorDeTeste.h"

namespace {

::testing::Environment* const kAmbienteX = ::testing::AddGlobalTestEnvironment(new TAmbienteX);

constexpr int kX = 100, kY = 100;  // the form on the screen

// The user, who also reads back what the server has.
class TUsuario : public TUsuarioX {
public:
  // The top-level windows the server has now.
  bool Existe(Window AW) {
    Window raiz, pai, *filhos = nullptr;
    unsigned int n = 0;
    if (!XQueryTree(D, DefaultRootWindow(D), &raiz, &pai, &filhos, &n)) return false;
    const bool achou = std::find(filhos, filhos + n, AW) != filhos + n;
    if (filhos) XFree(filhos);
    return achou;
  }
  XWindowAttributes Atributos(Window AW) {
    XWindowAttributes a{};
    XGetWindowAttributes(D, AW, &a);
    return a;
  }
  unsigned long Pixel(Window AW, int AX, int AY) {
    XImage* img = XGetImage(D, AW, AX, AY, 1, 1, AllPlanes, ZPixmap);
    if (!img) return 0;
    const unsigned long p = XGetPixel(img, 0, 0);
    XDestroyImage(img);
    return p;
  }
};

}  // namespace

class LevantarX11 : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(Servidor.Ok()) << Servidor.Descricao();
    ASSERT_TRUE(CarregarMotor(SKMOTOR_CAMINHO));
    ASSERT_NE(Usuario.D, nullptr);
    ASSERT_FALSE(TTela::ComposicaoAtiva()) << "this server must have no compositing manager";
    Form.SetBorderStyle(bsNone);
    Form.SetBounds(kX, kY, 640, 400);
    Origem = Lista("origem", 5);
    Origem->SetAlign(alLeft);
    Origem->SetWidth(300);
    Destino = Lista("destino", 3);
    Destino->SetAlign(alClient);
    Form.Destino = Destino;
    Origem->OnReordenar = [this](TListaCardsC*, int, int) { Eventos.push_back("reordenar"); };
    Origem->OnCardClick = [this](TListaCardsC*, int AI) { Eventos.push_back("clique " + std::to_string(AI)); };
    Form.Show();
    Usuario.Mover({kX + 600, kY + 380});
    ASSERT_TRUE(EsperarAte([&] { return Destino->MouseSobre(); }));
  }
  TListaCardsC* Lista(const char* ANome, int AN) {
    auto* l = TComponente::Criar<TListaCardsC>(&Form);
    l->SetName(ANome);
    l->SetParent(&Form);
    l->SetLayout(lcLista);
    l->SetSelecao(msNenhuma);
    l->SetAlturaCard(52);
    l->SetEspacamento(6);
    for (int i = 0; i < AN; ++i)
      l->Itens().Acrescentar(std::string(ANome) + " " + std::to_string(i), "", "k" + std::to_string(i));
    return l;
  }
  // A point of a list on the screen.
  static TPonto NaTela(TListaCardsC* AL, TPonto ACliente) { return AL->ClientToScreen(ACliente); }
  static TPonto MeioDoCard(TListaCardsC* AL, int AI) {
    const TRetangulo r = AL->TelaDe(AL->RetanguloDoCard(AI));
    return NaTela(AL, {(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2});
  }
  // Presses at `de` and moves sideways in steps until the list lifts something (or not).
  void Levantar(TPonto ADe) {
    Usuario.Mover(ADe);
    ASSERT_TRUE(EsperarAte([&] { return Origem->MouseSobre(); }));
    Usuario.Botao(true);
    EsperarAte([] { return false; }, 50);
    for (int passo = 1; passo <= 3; ++passo) {
      Usuario.Mover({ADe.X + 10 * passo, ADe.Y});
      EsperarAte([&] { return Origem->Levantando(); }, 300);
    }
  }
  // The drag picture's window while there is one.
  Window JanelaDoFantasma() const { return Origem->Fantasma() ? Origem->Fantasma()->Identificador() : 0; }
  // Whether the picture's grab point is on the screen point.
  bool FantasmaEm(Window AW, TPonto AP) {
    const XWindowAttributes a = Usuario.Atributos(AW);
    const TPonto pega = Origem->Fantasma()->Pega();
    return a.x == AP.X - pega.X && a.y == AP.Y - pega.Y;
  }

  TServidorX Servidor{false};
  TUsuario Usuario;
  TFormCoordenador Form{nullptr};
  TListaCardsC* Origem = nullptr;
  TListaCardsC* Destino = nullptr;
  std::vector<std::string> Eventos;
};

TEST_F(LevantarX11, CardLevadoParaOutraListaComFantasmaQueSegueOPonteiro) {
  const TPonto de = MeioDoCard(Origem, 1);
  Levantar(de);
  ASSERT_TRUE(Origem->Levantando());
  EXPECT_TRUE(Origem->ArrastandoCard());
  EXPECT_EQ(Form.Chamadas, (TChamadas{"PodeLevantar origem 1", "Levantou origem 1"}));
  EXPECT_EQ(Destino->EstadoDeAlvo(), eaAceita);
  EXPECT_TRUE(TDespachanteRoda::Suspenso());

  // The picture: an override-redirect window of the card's size, held where the press took the
  // card, cut to the card's shape and opaque (this server shows window pixels as they are).
  const Window w = JanelaDoFantasma();
  ASSERT_NE(w, 0u);
  const TRetangulo r1 = Origem->TelaDe(Origem->RetanguloDoCard(1));
  const TPonto deCliente = Origem->ScreenToClient(de);
  EXPECT_EQ(Origem->Fantasma()->Pega(), (TPonto{deCliente.X - r1.Left, deCliente.Y - r1.Top}));
  EXPECT_FALSE(Origem->Fantasma()->Translucido());
  XWindowAttributes a = Usuario.Atributos(w);
  EXPECT_TRUE(a.override_redirect);
  EXPECT_EQ(a.map_state, IsViewable);
  EXPECT_EQ(a.width, r1.Width());
  EXPECT_EQ(a.height, r1.Height());
  EXPECT_EQ(a.depth, 32);
  int contornado = 0, ordem = 0;
  XRectangle* faixas = XShapeGetRectangles(Usuario.D, w, ShapeBounding, &contornado, &ordem);
  if (faixas) XFree(faixas);
  EXPECT_GT(contornado, 1) << "cut to the picture, not its whole rectangle";
  EXPECT_EQ(Usuario.Pixel(w, r1.Width() / 2, 2) >> 24, 0xFFu) << "opaque within the shape";

  // It follows the pointer, over the other list and back.
  const TPonto sobreDestino = MeioDoCard(Destino, 1);
  Usuario.Mover({sobreDestino.X, sobreDestino.Y - 10});
  EXPECT_TRUE(EsperarAte([&] { return FantasmaEm(w, {sobreDestino.X, sobreDestino.Y - 10}); }));
  EXPECT_TRUE(EsperarAte([&] { return Destino->EstadoDeAlvo() == eaSobre; }));
  EXPECT_EQ(Origem->AlvoAtual(), Destino);
  EXPECT_EQ(TTela::CursorDaTela(), crDrag);
  Usuario.Mover({de.X + 30, de.Y + 40});
  EXPECT_TRUE(EsperarAte([&] { return FantasmaEm(w, {de.X + 30, de.Y + 40}); }));
  EXPECT_TRUE(EsperarAte([&] { return Destino->EstadoDeAlvo() == eaAceita; })) << "no longer under the pointer";
  EXPECT_EQ(Origem->AlvoAtual(), nullptr);
  EXPECT_EQ(TTela::CursorDaTela(), crNo);

  // Dropped on the upper half of the target's card 1: inserted before it.
  Usuario.Mover({sobreDestino.X, sobreDestino.Y - 10});
  ASSERT_TRUE(EsperarAte([&] { return Destino->EstadoDeAlvo() == eaSobre; }));
  Usuario.Botao(false);
  ASSERT_TRUE(EsperarAte([&] { return !Origem->Levantando(); }));
  EXPECT_EQ(Form.Chamadas,
            (TChamadas{"PodeLevantar origem 1", "Levantou origem 1", "Soltou origem 1 1 destino", "Terminou origem"}));
  EXPECT_FALSE(Usuario.Existe(w)) << "the picture's window is destroyed";
  EXPECT_EQ(Origem->Fantasma(), nullptr);
  EXPECT_EQ(Destino->EstadoDeAlvo(), eaNenhum);
  EXPECT_FALSE(TDespachanteRoda::Suspenso());
  EXPECT_EQ(TTela::CursorDaTela(), crDefault);
  EXPECT_FALSE(Origem->MouseCapture());
  TLacoEventos::Atual().ProcessarMensagens();
  EXPECT_TRUE(Eventos.empty()) << Eventos.front();
}

TEST_F(LevantarX11, EscapeEncerraOLevantamentoSemSoltar) {
  Levantar(MeioDoCard(Origem, 3));
  ASSERT_TRUE(Origem->Levantando());
  const Window w = JanelaDoFantasma();
  ASSERT_NE(w, 0u);
  const TPonto sobreDestino = MeioDoCard(Destino, 0);
  Usuario.Mover(sobreDestino);
  ASSERT_TRUE(EsperarAte([&] { return Destino->EstadoDeAlvo() == eaSobre; }));
  // The key goes to no window of ours: the picture's timer sees it held down.
  Usuario.Tecla(XK_Escape, true);
  EXPECT_TRUE(EsperarAte([&] { return !Origem->Levantando(); }));
  Usuario.Tecla(XK_Escape, false);
  EXPECT_EQ(Form.Chamadas, (TChamadas{"PodeLevantar origem 3", "Levantou origem 3", "Terminou origem"}));
  EXPECT_FALSE(Usuario.Existe(w));
  EXPECT_FALSE(TDespachanteRoda::Suspenso());
  // The button comes up afterwards: nothing is dropped, clicked or reordered.
  Usuario.Botao(false);
  EsperarAte([] { return false; }, 100);
  EXPECT_EQ(Form.Chamadas.size(), 3u);
  EXPECT_TRUE(Eventos.empty()) << Eventos.front();
}

TEST_F(LevantarX11, RecusaFundoEMudancaDosDados) {
  // A coordinator that refuses leaves the list idle: no picture, no end call.
  Form.Permitir = false;
  Levantar(MeioDoCard(Origem, 0));
  EXPECT_FALSE(Origem->Levantando());
  EXPECT_EQ(Origem->Fantasma(), nullptr);
  Usuario.Botao(false);
  ASSERT_TRUE(EsperarAte([&] { return !Eventos.empty(); }));
  // Asked again at each move while the gesture is undecided; the press stays a click.
  ASSERT_FALSE(Form.Chamadas.empty());
  for (const std::string& c : Form.Chamadas) EXPECT_EQ(c, "PodeLevantar origem 0");
  EXPECT_EQ(Eventos, std::vector<std::string>{"clique 0"});
  Form.Chamadas.clear();
  Eventos.clear();

  // A sideways drag on the background below the cards goes to the coordinator as such.
  Form.Permitir = true;
  Levantar(NaTela(Origem, {150, Origem->ClientHeight() - 20}));
  EXPECT_FALSE(Origem->Levantando());
  const int movimentos = Form.MovimentosFundo;
  EXPECT_GE(movimentos, 1);
  Usuario.Mover(NaTela(Origem, {250, Origem->ClientHeight() - 20}));
  EXPECT_TRUE(EsperarAte([&] { return Form.MovimentosFundo > movimentos; }));
  Usuario.Botao(false);
  ASSERT_TRUE(EsperarAte([&] { return Form.Chamadas.size() == 2; }));
  EXPECT_EQ(Form.Chamadas, (TChamadas{"PodeArrastarFundo origem", "FimFundo origem"}));
  Form.Chamadas.clear();

  // The list's data changing under a lift ends it; a freed target is forgotten.
  Levantar(MeioDoCard(Origem, 2));
  ASSERT_TRUE(Origem->Levantando());
  const Window w = JanelaDoFantasma();
  Usuario.Mover(MeioDoCard(Destino, 0));
  ASSERT_TRUE(EsperarAte([&] { return Origem->AlvoAtual() == Destino; }));
  Form.Destino = nullptr;
  Destino->Liberar();
  Destino = nullptr;
  EXPECT_EQ(Origem->AlvoAtual(), nullptr);
  Origem->Itens().Acrescentar("nova", "", "k9");
  EXPECT_TRUE(EsperarAte([&] { return !Origem->Levantando(); }));
  EXPECT_EQ(Form.Chamadas, (TChamadas{"PodeLevantar origem 2", "Levantou origem 2", "Terminou origem"}));
  EXPECT_FALSE(Usuario.Existe(w));
  EXPECT_FALSE(TDespachanteRoda::Suspenso());
  Usuario.Botao(false);
  EsperarAte([] { return false; }, 50);
  EXPECT_TRUE(Eventos.empty()) << Eventos.front();
}

TEST_F(LevantarX11, PeloRotuloDoCardOCardEhLevantadoEORotuloPerdeOGesto) {
  // A template with a clickable label: the press lands on the label of the live card, which
  // hands the gesture to the list; the list takes the capture from it when it lifts.
  auto* rotulo = TComponente::Criar<TRotuloC>(&Form);
  rotulo->SetBoundsRect({52, 8, 252, 26});
  rotulo->SetParent(Origem);
  std::vector<std::string> cliques;
  rotulo->OnClick = [&](TControle*) { cliques.push_back("rotulo"); };
  Origem->OnPrepararCard = [&](TListaCardsC* AL, int AI, const TDadosCardC&) {
    rotulo->SetTexto(AL->Itens()[AI]->Texto());
  };
  Origem->SetIndiceFoco(2);
  ASSERT_TRUE(EsperarAte([&] { return Origem->Modelo() && Origem->Modelo()->Visible(); }));
  const TRetangulo painel = Origem->Modelo()->BoundsRect();
  const TPonto de = NaTela(Origem, {painel.Left + 80, painel.Top + 16});
  Usuario.Mover(de);
  ASSERT_TRUE(EsperarAte([&] { return rotulo->MouseSobre(); }));
  Usuario.Botao(true);
  EsperarAte([] { return false; }, 50);
  for (int passo = 1; passo <= 3 && !Origem->Levantando(); ++passo) {
    Usuario.Mover({de.X + 10 * passo, de.Y});
    EsperarAte([&] { return Origem->Levantando(); }, 300);
  }
  ASSERT_TRUE(Origem->Levantando());
  EXPECT_EQ(Origem->ItemOrigem(), 2);
  EXPECT_TRUE(Origem->MouseCapture());
  EXPECT_NE(JanelaDoFantasma(), 0u);
  EXPECT_FALSE(Origem->Modelo()->Visible()) << "the live card would cover the hole";
  const TPonto sobreDestino = MeioDoCard(Destino, 2);
  Usuario.Mover(sobreDestino);
  ASSERT_TRUE(EsperarAte([&] { return Destino->EstadoDeAlvo() == eaSobre; }));
  Usuario.Botao(false);
  ASSERT_TRUE(EsperarAte([&] { return !Origem->Levantando(); }));
  EXPECT_EQ(Form.Chamadas,
            (TChamadas{"PodeLevantar origem 2", "Levantou origem 2", "Soltou origem 2 3 destino", "Terminou origem"}));
  TLacoEventos::Atual().ProcessarMensagens();
  EXPECT_TRUE(cliques.empty()) << "the label's press became a carry, not a click";
  EXPECT_TRUE(EsperarAte([&] { return Origem->Modelo()->Visible(); })) << "back on the focused card";
  EXPECT_TRUE(Eventos.empty()) << Eventos.front();
}

TEST_F(LevantarX11, ComComposicaoOFantasmaEhTranslucidoERetangular) {
  // A compositing manager announces itself by owning this selection: the test's own connection
  // plays that part.
  const Window dono = XCreateSimpleWindow(Usuario.D, DefaultRootWindow(Usuario.D), 0, 0, 1, 1, 0, 0, 0);
  const Atom selecao =
      XInternAtom(Usuario.D, ("_NET_WM_CM_S" + std::to_string(DefaultScreen(Usuario.D))).c_str(), False);
  XSetSelectionOwner(Usuario.D, selecao, dono, CurrentTime);
  XSync(Usuario.D, False);
  ASSERT_TRUE(EsperarAte([] { return TTela::ComposicaoAtiva(); }));
  Levantar(MeioDoCard(Origem, 1));
  ASSERT_TRUE(Origem->Levantando());
  const Window w = JanelaDoFantasma();
  ASSERT_NE(w, 0u);
  EXPECT_TRUE(Origem->Fantasma()->Translucido());
  const TFantasmaArrasteC& f = *Origem->Fantasma();
  EXPECT_EQ(Usuario.Pixel(w, f.Figura().Largura() / 2, 2) >> 24, TFantasmaArrasteC::kAlfa);
  int xb, yb, xc, yc;
  Bool bRecortado = True, cRecortado = True;
  unsigned int wb, hb, wc, hc;
  XShapeQueryExtents(Usuario.D, w, &bRecortado, &xb, &yb, &wb, &hb, &cRecortado, &xc, &yc, &wc, &hc);
  EXPECT_FALSE(bRecortado) << "the compositor blends the corners: no cut";
  Usuario.Botao(false);
  ASSERT_TRUE(EsperarAte([&] { return !Origem->Levantando(); }));
  EXPECT_FALSE(Usuario.Existe(w));
  XDestroyWindow(Usuario.D, dono);
  XSync(Usuario.D, False);
  EXPECT_TRUE(EsperarAte([] { return !TTela::ComposicaoAtiva(); }));
}
