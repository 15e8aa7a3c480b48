// The card list driven by the real pointer and keyboard (XTest) on a private X server.
// GoogleTest before Xlib: Xlib's macros (None, Bool) would break GoogleTest's headers.
#include <gtest/gtest.h>

#include "controles/desenho/Tema.h"
#include "controles/lista/ListaCards.h"
#include "controles/simples/Badge.h"
#include "controles/simples/Rotulo.h"
#include "plataforma/janelas/Formulario.h"
#include "plataforma/motor/FuncoesMotor.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "comum/EntradaX.h"
#include "comum/EsperaNoLaco.h"
#include "comum/ServidorX.h"
#include "controles/lista/ControleDeCard.h"
#include "controles/lista/HospedeiroCards.h"

namespace {

using namespace std::chrono_literals;

::testing::Environment* const kAmbienteX = ::testing::AddGlobalTestEnvironment(new TAmbienteX);

constexpr int kX = 100, kY = 100;  // the form on the screen

// A drag source of the desktop on a connection of its own: it offers a list of files to a
// window by the XDND protocol and hands the list over when the window asks for it.
class TFonteXdnd {
public:
  explicit TFonteXdnd(std::string AUris) : D(XOpenDisplay(nullptr)), FUris(std::move(AUris)) {
    if (!D) return;
    FJanela = XCreateSimpleWindow(D, DefaultRootWindow(D), 0, 0, 1, 1, 0, 0, 0);
    XSetSelectionOwner(D, Atomo("XdndSelection"), FJanela, CurrentTime);
    XFlush(D);
  }
  ~TFonteXdnd() {
    if (!D) return;
    XDestroyWindow(D, FJanela);
    XCloseDisplay(D);
  }
  void Entrar(Window AAlvo) { Enviar(AAlvo, "XdndEnter", 5L << 24, long(Atomo("text/uri-list")), 0); }
  void Mover(Window AAlvo, int AXTela, int AYTela) {
    Enviar(AAlvo, "XdndPosition", 0, (long(AXTela) << 16) | AYTela, CurrentTime, long(Atomo("XdndActionCopy")));
  }
  void Soltar(Window AAlvo) { Enviar(AAlvo, "XdndDrop", 0, CurrentTime); }
  // Takes what the target sent: its status and its finish, and its request for the data.
  void Atender() {
    while (XPending(D)) {
      XEvent e;
      XNextEvent(D, &e);
      if (e.type == ClientMessage && e.xclient.message_type == Atomo("XdndStatus")) {
        ++Respostas;
        Aceito = e.xclient.data.l[1] & 1;
      } else if (e.type == ClientMessage && e.xclient.message_type == Atomo("XdndFinished")) {
        Terminado = true;
        Tomado = e.xclient.data.l[1] & 1;
      } else if (e.type == SelectionRequest) {
        const XSelectionRequestEvent& q = e.xselectionrequest;
        XEvent r{};
        r.xselection.type = SelectionNotify;
        r.xselection.requestor = q.requestor;
        r.xselection.selection = q.selection;
        r.xselection.target = q.target;
        r.xselection.time = q.time;
        r.xselection.property = q.property;
        XChangeProperty(D, q.requestor, q.property, q.target, 8, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(FUris.data()), int(FUris.size()));
        XSendEvent(D, q.requestor, False, NoEventMask, &r);
        XFlush(D);
      }
    }
  }
  Display* D;
  int Respostas = 0;
  bool Aceito = false, Terminado = false, Tomado = false;

private:
  Atom Atomo(const char* ANome) { return XInternAtom(D, ANome, False); }
  void Enviar(Window AAlvo, const char* ATipo, long AL1, long AL2 = 0, long AL3 = 0, long AL4 = 0) {
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = AAlvo;
    e.xclient.message_type = Atomo(ATipo);
    e.xclient.format = 32;
    e.xclient.data.l[0] = long(FJanela);
    e.xclient.data.l[1] = AL1;
    e.xclient.data.l[2] = AL2;
    e.xclient.data.l[3] = AL3;
    e.xclient.data.l[4] = AL4;
    XSendEvent(D, AAlvo, False, NoEventMask, &e);
    XFlush(D);
  }
  Window FJanela = 0;
  std::string FUris;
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
    for (int i = 0; i < 200; ++i)
      Lista->Itens().Acrescentar("Item " + std::to_string(i + 1), "", "k" + std::to_string(i));
    Form.Show();
    Usuario.Mover(300, 200);
    ASSERT_TRUE(EsperarAte([&] { return Lista->MouseSobre(); }));
    Lista->SetFocus();
  }
  // The client point of card i's middle.
  TPonto MeioDoCard(int AI) const {
    const TRetangulo r = Lista->TelaDe(Lista->RetanguloDoCard(AI));
    return {(r.Left + r.Right) / 2 - 40, (r.Top + r.Bottom) / 2};
  }
  TServidorX Servidor{false};
  TUsuarioX Usuario{{kX, kY}};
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
    EsperarAte([&] { return Lista->PosicaoRolagem() == 100 + MulDiv(10 * passo, Lista->AlcanceRolagem(), livre); },
               500);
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
  explicit TBotaoDeCard(TComponente* ADono) : TControleDeCardC(ADono) { FGestoPelaBase = true; }

protected:
  void PintarConteudo(TCanvas& AC, const TContextoCardC*) override { AC.Preencher(ClientRect(), clRed); }
};
}  // namespace

TEST_F(ListaCardsX11, FilhoDoModeloArrastaSemCliqueEPainelRealRecebeOClique) {
  auto* botao = TComponente::Criar<TBotaoDeCard>(&Form);
  botao->SetBounds(300, 10, 60, 30);
  botao->SetParent(Lista);
  int cliquesDoBotao = 0;
  botao->OnClick = [&](TControle*) { ++cliquesDoBotao; };
  std::vector<int> cliquesDoCard;
  Lista->OnCardClick = [&](TListaCardsC*, int AI) { cliquesDoCard.push_back(AI); };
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
  Lista->OnCardClick = [&](TListaCardsC*, int AI) { cliquesDoCard.push_back(AI); };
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

TEST_F(ListaCardsX11, ArquivosArrastadosDaAreaDeTrabalhoPassamPeloFiltro) {
  std::vector<std::string> recebidos;
  int entregas = 0;
  Lista->OnArquivosSoltos = [&](TAreaRolavelC*, const std::vector<std::string>& AL) {
    recebidos = AL;
    ++entregas;
  };
  Lista->SetAceitaArquivos(true);
  Lista->SetExtensoesAceitas(".png;.jpg");
  const Window alvo = Form.Nativa()->Identificador();
  auto arrastar = [&](TFonteXdnd& AFonte, TPonto AP) {
    AFonte.Entrar(alvo);
    AFonte.Mover(alvo, kX + AP.X, kY + AP.Y);
    ASSERT_TRUE(EsperarAte([&] {
      AFonte.Atender();
      return AFonte.Respostas > 0;
    }));
    AFonte.Soltar(alvo);
    ASSERT_TRUE(EsperarAte([&] {
      AFonte.Atender();
      return AFonte.Terminado;
    }));
  };

  // Dropped on the list's live panel: the list under it takes the files, filtered.
  auto* rotulo = TComponente::Criar<TRotuloC>(&Form);
  rotulo->SetBounds(10, 10, 100, 20);
  rotulo->SetParent(Lista);
  Lista->SetIndiceFoco(1);
  ASSERT_TRUE(Lista->Modelo()->Visible());
  TFonteXdnd fonte(
      "file:///tmp/foto%20nova.PNG\r\nfile:///tmp/nota.txt\r\nhttp://exemplo/c.png\r\nfile:///tmp/b.jpg\r\n");
  ASSERT_NE(fonte.D, nullptr);
  const TRetangulo painel = Lista->Modelo()->BoundsRect();
  arrastar(fonte, {painel.Left + 300, painel.Top + 30});
  EXPECT_TRUE(fonte.Aceito);
  EXPECT_TRUE(fonte.Tomado);
  EXPECT_EQ(entregas, 1);
  EXPECT_EQ(recebidos, (std::vector<std::string>{"/tmp/foto nova.PNG", "/tmp/b.jpg"}));

  // A list that takes no files refuses the drag, and a drop anyway changes nothing.
  Lista->SetAceitaArquivos(false);
  TFonteXdnd recusada("file:///tmp/d.png\r\n");
  arrastar(recusada, {300, 300});
  EXPECT_FALSE(recusada.Aceito);
  EXPECT_FALSE(recusada.Tomado);
  EXPECT_EQ(entregas, 1);
}

// ---- Every input path of the list in its window factor ---------------------------------------
namespace {
// The window that holds the list: it takes the wheel with Shift when it wants to.
class THospedeiroDeTeste : public TControleComJanela, public IHospedeiroCardsC {
public:
  using TControleComJanela::TControleComJanela;
  std::vector<int> Rodas;
  bool ConsomeRoda = true;
  void CardClicado(TListaCardsC*, int) override {}
  void CardDuploClique(TListaCardsC*, int) override {}
  void ListaRecarregada(TListaCardsC*) override {}
  bool RodaComShift(int ADelta) override {
    Rodas.push_back(ADelta);
    return ConsomeRoda;
  }
};

// A control of the template card that takes the wheel over its place on every card.
class TFilhoDeRoda : public TControle, public IRodaDeFilhoC {
public:
  using TControle::TControle;
  std::vector<std::string> Vistas;
  bool RodaNoCard(int AI, const std::string& AChave, int ADelta) override {
    Vistas.push_back(std::to_string(AI) + " " + AChave + " " + std::to_string(ADelta));
    return true;
  }
};
}  // namespace

// The list inside a host window, a wheel-taking child on its template, at the window factor
// of the parameter (thousandths).
class ListaCardsX11NoFator : public ListaCardsX11, public ::testing::WithParamInterface<int> {
protected:
  void SetUp() override {
    ListaCardsX11::SetUp();
    if (HasFatalFailure()) return;
    Hospedeiro = TComponente::Criar<THospedeiroDeTeste>(&Form);
    Hospedeiro->SetParent(&Form);
    Hospedeiro->SetAlign(alClient);
    Lista->SetParent(Hospedeiro);
    Filho = TComponente::Criar<TFilhoDeRoda>(&Form);
    Filho->SetBounds(100, 0, 100, 52);
    Filho->SetParent(Lista);
    Lista->Perform(TMgDefinirFator::Montar(GetParam()));
    ASSERT_EQ(Lista->Modelo()->Parent(), Lista);
  }
  // S(n) of the list's window.
  int S(int AN) const { return MulDiv(AN, GetParam(), 1000); }
  // Turns the wheel one notch down, with Shift held when asked.
  void Entalhe(bool AComShift) {
    if (AComShift) Usuario.Tecla(XK_Shift_L, true);
    Usuario.Rolar(1);
    if (AComShift) Usuario.Tecla(XK_Shift_L, false);
  }
  // The first card whose top shows at least 100 pixels below the list's top.
  int CardDoMeio() const {
    int i = 0;
    while (Lista->TelaDe(Lista->RetanguloDoCard(i)).Top < 100) ++i;
    return i;
  }
  // The client point of card i, x pixels from its left edge, at its vertical middle.
  TPonto NoCard(int AI, int AX) const {
    const TRetangulo r = Lista->TelaDe(Lista->RetanguloDoCard(AI));
    return {r.Left + AX, (r.Top + r.Bottom) / 2};
  }
  void Apontar(TPonto AP) {
    Usuario.Mover(AP.X, AP.Y);
    ASSERT_TRUE(EsperarAte([&] { return Form.SobMouse() == Form.ControleNoPonto(AP); }));
  }
  THospedeiroDeTeste* Hospedeiro = nullptr;
  TFilhoDeRoda* Filho = nullptr;
};

TEST_P(ListaCardsX11NoFator, RodaShiftERodaDoFilho) {
  // Each turn, in order: where the pointer is, with Shift, whether the host takes it, and
  // what must follow: the list's position in notches, the host's and the child's turns.
  struct Caso {
    const char* Nome;
    int XNoCard;
    bool Shift, HospedeiroToma;
    int Entalhes, Rodas, Vistas;
  };
  const Caso casos[] = {
      {"a notch scrolls S(100)", 400, false, true, 1, 0, 0},
      {"Shift: the host takes it", 400, true, true, 1, 1, 0},
      {"Shift: the host leaves it, the list scrolls", 400, true, false, 2, 2, 0},
      {"over the child: the child takes it", 160, false, false, 2, 2, 1},
      {"beside the child: the list scrolls", 400, false, false, 3, 2, 1},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.Nome);
    Hospedeiro->ConsomeRoda = caso.HospedeiroToma;
    const int card = CardDoMeio();
    Apontar(NoCard(card, caso.XNoCard));
    const std::size_t vistasAntes = Filho->Vistas.size();
    Entalhe(caso.Shift);
    const std::size_t rodas = std::size_t(caso.Rodas), vistas = std::size_t(caso.Vistas);
    ASSERT_TRUE(EsperarAte([&] {
      return Lista->PosicaoRolagem() == caso.Entalhes * S(100) && Hospedeiro->Rodas.size() == rodas &&
             Filho->Vistas.size() == vistas;
    })) << Lista->PosicaoRolagem()
        << " " << Hospedeiro->Rodas.size() << " " << Filho->Vistas.size();
    if (Filho->Vistas.size() > vistasAntes) {
      EXPECT_EQ(Filho->Vistas.back(), std::to_string(card) + " k" + std::to_string(card) + " -120");
    }
  }
  EXPECT_EQ(Hospedeiro->Rodas, (std::vector<int>{-120, -120}));
}

TEST_P(ListaCardsX11NoFator, PegadorDoCardCorrenteReordenaEOPainelAindaRola) {
  std::vector<std::pair<int, int>> reordenados;
  Lista->SetReordenarPorArraste(true);
  Lista->OnReordenar = [&](TListaCardsC* AL, int ADe, int APara) {
    reordenados.emplace_back(ADe, APara);
    AL->Itens().Mover(ADe, APara);
  };
  int solturas = 0;
  Lista->OnMouseUp = [&](TControle*, TBotaoMouse, TShiftState, int, int) { ++solturas; };
  // Presses at p, drags down by three steps of `passo`, releases, and waits until the list has
  // seen the release and stopped moving.
  auto arrastar = [&](TPonto AP, int APasso) {
    const int antes = solturas;
    Usuario.Mover(AP.X, AP.Y);
    Usuario.Botao(1, true);
    ASSERT_TRUE(EsperarAte([&] { return Form.Captura() != nullptr; }));
    for (int passo = 1; passo <= 3; ++passo) Usuario.Mover(AP.X, AP.Y + APasso * passo);
    Usuario.Botao(1, false);
    ASSERT_TRUE(EsperarAte([&] { return solturas > antes && !Lista->Reordenando() && !Lista->RolagemAtiva(); }));
  };

  // The handle of the current card lies under the live panel: the press is the list's.
  Lista->SetIndiceFoco(1);
  ASSERT_TRUE(EsperarAte([&] { return Lista->Modelo()->Visible() && Lista->IndiceDoPainel() == 1; }));
  const TPonto pegador = NoCard(1, S(38) - 6);
  ASSERT_EQ(Form.ControleNoPonto(pegador), Lista->Modelo());
  arrastar(pegador, 40);
  ASSERT_EQ(reordenados.size(), 1u);
  EXPECT_EQ(reordenados[0].first, 1);
  EXPECT_GT(reordenados[0].second, 1);
  EXPECT_EQ(Lista->PosicaoRolagem(), 0);

  // The handle of another card: the list's own press, as before.
  arrastar(NoCard(4, 8), -40);
  ASSERT_EQ(reordenados.size(), 2u);
  EXPECT_EQ(reordenados[1].first, 4);
  EXPECT_LT(reordenados[1].second, 4);

  // Elsewhere on the live panel, past S(38), a drag scrolls the list and moves no card.
  Lista->SetIndiceFoco(1);
  ASSERT_TRUE(EsperarAte([&] { return Lista->Modelo()->Visible() && Lista->IndiceDoPainel() == 1; }));
  const TPonto fora = NoCard(1, S(38) + 20);
  ASSERT_EQ(Form.ControleNoPonto(fora), Lista->Modelo());
  arrastar(fora, -20);
  EXPECT_EQ(reordenados.size(), 2u);
  EXPECT_GE(Lista->PosicaoRolagem(), 30);
}

TEST_P(ListaCardsX11NoFator, CliqueETeclas) {
  std::vector<int> cliques;
  Lista->OnCardClick = [&](TListaCardsC*, int AI) { cliques.push_back(AI); };
  Usuario.Clicar(NoCard(2, 450).X, NoCard(2, 450).Y);
  ASSERT_TRUE(EsperarAte([&] { return Lista->IndiceFoco() == 2 && Lista->IndiceDoPainel() == 2; }));
  // Now on the live panel that covers card 2 (apart from the first click: no double click).
  Usuario.Clicar(NoCard(2, 400).X, NoCard(2, 400).Y);
  ASSERT_TRUE(EsperarAte([&] { return cliques.size() == 2; }));
  Usuario.Clicar(NoCard(0, 450).X, NoCard(0, 450).Y);
  ASSERT_TRUE(EsperarAte([&] { return cliques.size() == 3; }));
  EXPECT_EQ(cliques, (std::vector<int>{2, 2, 0}));
  EXPECT_EQ(Lista->IndiceFoco(), 0);

  Lista->SetFocus();
  Usuario.Tecla(XK_Down);
  ASSERT_TRUE(EsperarAte([&] { return Lista->IndiceFoco() == 1; }));
  Usuario.Tecla(XK_End);
  ASSERT_TRUE(EsperarAte([&] { return Lista->IndiceFoco() == 199; }));
  EXPECT_EQ(Lista->PosicaoRolagem(), Lista->AlcanceRolagem()) << "the last card is scrolled into view";
}

INSTANTIATE_TEST_SUITE_P(Fatores, ListaCardsX11NoFator, ::testing::Values(1000, 1500),
                         [](const ::testing::TestParamInfo<int>& AInfo) { return "f" + std::to_string(AInfo.param); });
