// Carrying cards out of a list, driven by the form's mouse entry (no real pointer): which
// gestures lift, what the coordinator hears on every ending, the target-state overlays, and
// the pixels the drag picture shows with and without a compositing manager.
#include <string>
#include <vector>

#include "CoordenadorDeTeste.h"
#include "TesteControle.h"
#include "controles/desenho/Pintura.h"
#include "controles/desenho/Tema.h"
#include "controles/lista/DespachanteRoda.h"
#include "controles/lista/FantasmaArraste.h"
#include "controles/lista/ListaCards.h"

namespace {
std::uint32_t Argb(std::uint32_t AA, std::uint32_t AR, std::uint32_t AG, std::uint32_t AB) {
  return AA << 24 | AR << 16 | AG << 8 | AB;
}
}  // namespace

TEST(FantasmaArraste, PixelsComESemComposicao) {
  struct TCaso {
    std::uint32_t Figura, Composto, Opaco;
  } casos[] = {
      // Opaque: scaled to 200 for the compositor, kept as it is without one.
      {Argb(255, 255, 128, 0), Argb(200, 200, 100, 0), Argb(255, 255, 128, 0)},
      // Half-covered edge (premultiplied 128, 64, 0 at alpha 128): inside the shape, its colour
      // taken back to full strength.
      {Argb(128, 128, 64, 0), Argb(100, 100, 50, 0), Argb(255, 255, 128, 0)},
      // Mostly transparent: outside the shape, cleared.
      {Argb(100, 100, 0, 50), Argb(78, 78, 0, 39), 0},
      {0, 0, 0},
  };
  auto figura = TBitmap32::Criar(4, 1, 0);
  for (int i = 0; i < 4; ++i) figura->Linha(0)[i] = casos[i].Figura;
  const auto composto = TFantasmaArrasteC::PixelsParaTela(*figura, true);
  const auto opaco = TFantasmaArrasteC::PixelsParaTela(*figura, false);
  ASSERT_TRUE(composto && opaco);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(composto->Pixel(i, 0), casos[i].Composto) << i;
    EXPECT_EQ(opaco->Pixel(i, 0), casos[i].Opaco) << i;
  }
}

class Levantar : public ::testing::Test {
protected:
  static void SetUpTestSuite() { ASSERT_TRUE(CarregarMotor(SKMOTOR_CAMINHO)); }
  void SetUp() override {
    Form.SetBounds(0, 0, 640, 300);
    Origem = Lista("origem", {0, 0, 300, 300}, 4);
    Destino = Lista("destino", {320, 0, 640, 300}, 2);
    Form.Destino = Destino;
    Origem->OnCardClick = [this](TListaCardsC*, int AI) { Eventos.push_back("clique " + std::to_string(AI)); };
  }
  void TearDown() override { EXPECT_FALSE(TDespachanteRoda::Suspenso()) << "every ending gives the suspension back"; }
  TListaCardsC* Lista(const char* ANome, TRetangulo AR, int AN) {
    auto* l = TComponente::Criar<TListaCardsC>(&Form);
    l->SetName(ANome);
    l->SetBoundsRect(AR);
    l->SetParent(&Form);
    l->SetLayout(lcLista);
    l->SetSelecao(msNenhuma);
    l->SetAlturaCard(52);
    l->SetEspacamento(6);
    for (int i = 0; i < AN; ++i)
      l->Itens().Acrescentar(std::string(ANome) + " " + std::to_string(i), "", "k" + std::to_string(i));
    return l;
  }
  void Mouse(TFormulario::TTipoMouse ATipo, TPonto AP, std::uint32_t AMk) {
    Form.EntradaMouse(ATipo, mbLeft, AP, AMk, FTempo += 700);
    TLacoEventos::Atual().ProcessarMensagens();
  }
  // Presses on card i of the origin and moves by (dx, dy) in two steps, the button held.
  void Pressionar(int AI, int ADx, int ADy) {
    const TRetangulo r = Origem->TelaDe(Origem->RetanguloDoCard(AI));
    FPonto = {(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2};
    Mouse(TFormulario::tmBaixo, FPonto, mkEsquerdo);
    Mouse(TFormulario::tmMover, {FPonto.X + ADx / 2, FPonto.Y + ADy / 2}, mkEsquerdo);
    Mouse(TFormulario::tmMover, FPonto = {FPonto.X + ADx, FPonto.Y + ADy}, mkEsquerdo);
  }
  void Soltar(TPonto AP) { Mouse(TFormulario::tmCima, AP, 0); }
  const TBitmap32& Pintar() { return Form.PintarTudo(); }

  TFormCoordenador Form{nullptr};
  TListaCardsC* Origem = nullptr;
  TListaCardsC* Destino = nullptr;
  std::vector<std::string> Eventos;
  TPonto FPonto;
  unsigned long FTempo = 1000;
};

TEST_F(Levantar, QuaisGestosLevantam) {
  struct TCaso {
    const char* Nome;
    int Itens, Dx, Dy;
    bool RolarPorArraste, Levanta;
  } casos[] = {
      {"sideways", 4, 20, 4, true, true},
      {"up and down with nothing to scroll", 4, 0, 20, true, true},
      {"up and down scrolls a long list", 40, 0, 20, true, false},
      {"sideways in a long list", 40, 20, 8, true, true},
      {"up and down in a long list that does not drag-scroll", 40, 0, 20, false, true},
      {"below the threshold", 4, 4, 0, true, false},
  };
  for (const TCaso& c : casos) {
    SCOPED_TRACE(c.Nome);
    Origem->Itens().Carregar([&] {
      Origem->Itens().Clear();
      for (int i = 0; i < c.Itens; ++i)
        Origem->Itens().Acrescentar("item " + std::to_string(i), "", "k" + std::to_string(i));
    });
    Origem->PararRolagem();
    Origem->RolarParaOInicio();
    Origem->SetRolarPorArraste(c.RolarPorArraste);
    Form.Chamadas.clear();
    Pressionar(1, c.Dx, c.Dy);
    EXPECT_EQ(Origem->Levantando(), c.Levanta);
    EXPECT_EQ(Origem->ItemOrigem(), c.Levanta ? 1 : -1);
    EXPECT_EQ(!Form.Chamadas.empty() && Form.Chamadas.back() == "Levantou origem 1", c.Levanta);
    Soltar(FPonto);
    EXPECT_FALSE(Origem->Levantando());
  }
  Origem->PararRolagem();
}

TEST_F(Levantar, SemCoordenadorSoReordena) {
  // The same list on a form that coordinates nothing: a sideways drag lifts nothing.
  TFormulario simples(nullptr);
  simples.SetBounds(0, 0, 300, 300);
  Origem->SetParent(&simples);
  EXPECT_EQ(Origem->CoordenadorDoArraste(), nullptr);
  const TRetangulo r = Origem->TelaDe(Origem->RetanguloDoCard(1));
  const TPonto p{(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2};
  simples.EntradaMouse(TFormulario::tmBaixo, mbLeft, p, mkEsquerdo, FTempo += 700);
  simples.EntradaMouse(TFormulario::tmMover, mbLeft, {p.X + 30, p.Y}, mkEsquerdo, FTempo += 700);
  EXPECT_FALSE(Origem->Levantando());
  simples.EntradaMouse(TFormulario::tmCima, mbLeft, {p.X + 30, p.Y}, 0, FTempo += 700);
  EXPECT_TRUE(Form.Chamadas.empty());
  Origem->SetParent(&Form);
  EXPECT_EQ(Origem->CoordenadorDoArraste(), &Form);
}

TEST_F(Levantar, CadaFimChamaTerminouUmaVez) {
  // Dropped on the target's lower half of card 1: inserted after it.
  Pressionar(2, 30, 0);
  ASSERT_TRUE(Origem->Levantando());
  EXPECT_TRUE(Destino->EstadoDeAlvo() == eaAceita);
  const TRetangulo d1 = Destino->TelaDe(Destino->RetanguloDoCard(1));
  const TPonto sobre{320 + d1.Left + 40, d1.Bottom - 5};
  Mouse(TFormulario::tmMover, sobre, mkEsquerdo);
  EXPECT_EQ(Destino->EstadoDeAlvo(), eaSobre);
  Soltar(sobre);
  EXPECT_EQ(Form.Chamadas,
            (TChamadas{"PodeLevantar origem 2", "Levantou origem 2", "Soltou origem 2 2 destino", "Terminou origem"}));
  EXPECT_EQ(Destino->EstadoDeAlvo(), eaNenhum);
  EXPECT_FALSE(Origem->MouseCapture());

  // Dropped outside every target: the coordinator hears of it with -1 and none.
  Form.Chamadas.clear();
  Pressionar(0, 30, 0);
  Soltar({FPonto.X, 290});
  EXPECT_EQ(Form.Chamadas,
            (TChamadas{"PodeLevantar origem 0", "Levantou origem 0", "Soltou origem 0 -1 nenhum", "Terminou origem"}));

  // The capture taken by another control ends the lift without a drop.
  Form.Chamadas.clear();
  Pressionar(1, 30, 0);
  ASSERT_TRUE(Origem->Levantando());
  Destino->SetMouseCapture(true);
  EXPECT_FALSE(Origem->Levantando());
  Destino->SetMouseCapture(false);
  Soltar(FPonto);
  EXPECT_EQ(Form.Chamadas, (TChamadas{"PodeLevantar origem 1", "Levantou origem 1", "Terminou origem"}));

  // A move that arrives without the button (it came up where we did not see it).
  Form.Chamadas.clear();
  Pressionar(3, 30, 0);
  Mouse(TFormulario::tmMover, {FPonto.X + 10, FPonto.Y}, 0);
  EXPECT_FALSE(Origem->Levantando());
  EXPECT_EQ(Form.Chamadas, (TChamadas{"PodeLevantar origem 3", "Levantou origem 3", "Terminou origem"}));

  // Destroyed while lifting: the suspension is given back and the coordinator is not called.
  Form.Chamadas.clear();
  Pressionar(1, 30, 0);
  ASSERT_TRUE(Origem->Levantando());
  Origem->Liberar();
  Origem = nullptr;
  EXPECT_EQ(Form.Chamadas, (TChamadas{"PodeLevantar origem 1", "Levantou origem 1"}));
  EXPECT_EQ(TTela::CursorDaTela(), crDefault);
  EXPECT_TRUE(Eventos.empty()) << Eventos.front();
}

TEST_F(Levantar, OBuracoESobreposicoesDeAlvo) {
  Destino->SetMostrarMoldura(false);
  Destino->SetRaioCanto(0);
  const TRetangulo r = Destino->BoundsRect();
  const TPonto meio{(r.Left + r.Right) / 2, r.Bottom - 40};  // below the two cards
  const TCor fundo = Destino->CorFundoEfetiva();

  const TBitmap32& nada = Pintar();
  EXPECT_TRUE(Perto(nada.Pixel(meio.X, meio.Y), fundo, 2));
  // Taking items: an accent outline S(2) inside the edge, nothing inside.
  Destino->MarcarComoAlvo(eaAceita, "ignorado");
  EXPECT_EQ(Destino->MotivoDeRecusa(), "");
  const TBitmap32& aceita = Pintar();
  EXPECT_TRUE(Perto(aceita.Pixel(meio.X, r.Bottom - 3), Paleta.Acento, 40));
  EXPECT_TRUE(Perto(aceita.Pixel(meio.X, meio.Y), fundo, 2));
  // Under the pointer: a halo veil and a stronger outline.
  Destino->MarcarComoAlvo(eaSobre);
  const TBitmap32& sobre = Pintar();
  EXPECT_FALSE(Perto(sobre.Pixel(meio.X, meio.Y), fundo, 2));
  EXPECT_TRUE(Perto(sobre.Pixel(meio.X, meio.Y), MisturarCores(fundo, Paleta.Halo, 70 / 255.0), 4));
  // Refusing with a reason: the lock above the centre and the reason below it, bold.
  Destino->MarcarComoAlvo(eaRecusa, "Lista cheia");
  EXPECT_EQ(Destino->MotivoDeRecusa(), "Lista cheia");
  const TBitmap32& recusa = Pintar();
  const int cy = (r.Top + r.Bottom) / 2;
  EXPECT_GT(Contar(recusa, {meio.X - 13, cy - 22 - 13, meio.X + 13, cy - 22 + 13}, Paleta.TextoMuted, 40), 10);
  EXPECT_GT(Contar(recusa, {r.Left + 12, cy - 22 + 13 + 8, r.Right - 12, cy + 40}, Paleta.Texto, 40), 10);
  GravarSeFalhou(recusa, "alvo_recusa");
  Destino->MarcarComoAlvo(eaNenhum);
  EXPECT_TRUE(Perto(Pintar().Pixel(meio.X, meio.Y), fundo, 2));

  // The lifted card leaves an outlined hole in its own list.
  Pressionar(1, 30, 0);
  ASSERT_TRUE(Origem->Levantando());
  const TRetangulo buraco = Origem->TelaDe(Origem->RetanguloDoCard(1));
  const TBitmap32& b = Pintar();
  EXPECT_TRUE(Todos(b, buraco.Inflado(-6, -6), Origem->CorFundoEfetiva(), 2)) << "the card's text is gone";
  EXPECT_GT(Contar(b, {buraco.Left + 20, buraco.Top, buraco.Right - 20, buraco.Top + 2}, Paleta.BordaForte, 40), 20);
  GravarSeFalhou(b, "levantar_buraco");
  Soltar(FPonto);
}
