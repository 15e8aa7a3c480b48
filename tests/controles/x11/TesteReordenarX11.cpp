// Reordering cards by their handle with the real pointer (XTest) on a private X server, in a
// list and in a grid.
// GoogleTest before Xlib: Xlib's macros (None, Bool) would break GoogleTest's headers.
#include <gtest/gtest.h>

#include "controles/desenho/Tema.h"
#include "controles/lista/ListaCards.h"
#include "plataforma/janelas/Formulario.h"
#include "plataforma/motor/FuncoesMotor.h"

#include <string>
#include <vector>

#include "comum/EntradaX.h"
#include "comum/EsperaNoLaco.h"
#include "comum/ServidorX.h"

namespace {

::testing::Environment* const kAmbienteX = ::testing::AddGlobalTestEnvironment(new TAmbienteX);

constexpr int kX = 100, kY = 100;  // the form on the screen

}  // namespace

class ReordenarX11 : public ::testing::Test {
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
    Lista->SetSelecao(msNenhuma);
    Lista->SetReordenarPorArraste(true);
    Lista->OnReordenar = [this](TListaCardsC*, int ADe, int APara) {
      Eventos.push_back("reordenar " + std::to_string(ADe) + " " + std::to_string(APara));
    };
    Lista->OnCardClick = [this](TListaCardsC*, int AI) { Eventos.push_back("clique " + std::to_string(AI)); };
  }
  void Abrir(int AN) {
    for (int i = 0; i < AN; ++i) Lista->Itens().Acrescentar("Item " + std::to_string(i), "", "k" + std::to_string(i));
    Form.Show();
    Usuario.Mover({300, 300});
    ASSERT_TRUE(EsperarAte([&] { return Lista->MouseSobre(); }));
  }
  // Card i's handle (near its left edge, at mid-height), client coordinates.
  TPonto Pegador(int AI) const {
    const TRetangulo r = Lista->TelaDe(Lista->RetanguloDoCard(AI));
    return {r.Left + Escala(24), (r.Top + r.Bottom) / 2};
  }
  // Presses on card i's handle and moves in steps to `ate`, each step handled before the next.
  void Arrastar(int AI, TPonto AAte, bool ASoltar = true) {
    const TPonto de = Pegador(AI);
    Usuario.Mover(de);
    ASSERT_TRUE(EsperarAte([&] { return Lista->MouseSobre(); }));
    Usuario.Botao(true);
    ASSERT_TRUE(EsperarAte([&] { return Lista->ItemOrigem() == AI; }));
    for (int passo = 1; passo <= 8; ++passo) {
      const TPonto p{de.X + (AAte.X - de.X) * passo / 8, de.Y + (AAte.Y - de.Y) * passo / 8};
      Usuario.Mover(p);
      EsperarAte(
          [&] {
            return Lista->Reordenando() &&
                   Lista->ItemDestino() == Lista->IndiceDeDestino(p.X, p.Y + Lista->PosicaoRolagem());
          },
          500);
    }
    if (!ASoltar) return;
    Usuario.Botao(false);
    ASSERT_TRUE(EsperarAte([&] { return Lista->ItemOrigem() < 0; }));
    TLacoEventos::Atual().ProcessarMensagens();
  }
  TServidorX Servidor{false};
  TUsuarioX Usuario{{kX, kY}};
  TFormulario Form{nullptr};
  TListaCardsC* Lista = nullptr;
  std::vector<std::string> Eventos;
};

TEST_F(ReordenarX11, ListaCliqueNoPegadorArrasteEVoltaAoLugar) {
  Lista->SetLayout(lcLista);
  Lista->SetAlturaCard(52);
  Lista->SetEspacamento(6);
  Lista->SetMargem(0);
  Abrir(5);
  // A press and release on the handle is a click.
  Usuario.Mover(Pegador(2));
  ASSERT_TRUE(EsperarAte([&] { return Lista->IndiceSobMouse() == 2; }));
  Usuario.Botao(true);
  Usuario.Botao(false);
  ASSERT_TRUE(EsperarAte([&] { return !Eventos.empty(); }));
  EXPECT_EQ(Eventos, std::vector<std::string>{"clique 2"});
  Eventos.clear();

  // Card 2 dragged over the upper half of card 3: the list paints the hole, the insertion
  // line under card 3 and the lifted card; then on below the centre of card 4, where it goes.
  const TRetangulo r3 = Lista->TelaDe(Lista->RetanguloDoCard(3));
  Arrastar(2, {Pegador(3).X, r3.Top + 5}, false);
  EXPECT_TRUE(Lista->ArrastandoCard());
  EXPECT_EQ(Lista->ItemDestino(), 3);
  const TBitmap32& b = Form.PintarTudo();
  const int linha = r3.Bottom + 3;  // G div 2 below card 3
  int acento = 0;
  for (int x = r3.Left + 50; x < r3.Right - 50; x += 10) acento += CorDePixel(b.Pixel(x, linha)) == Paleta.Acento;
  EXPECT_GT(acento, 30) << "the insertion line";
  const TRetangulo r4 = Lista->TelaDe(Lista->RetanguloDoCard(4));
  Usuario.Mover({Pegador(4).X, r4.Bottom - 6});
  ASSERT_TRUE(EsperarAte([&] { return Lista->ItemDestino() == 4; }));
  Usuario.Botao(false);
  ASSERT_TRUE(EsperarAte([&] { return Lista->ItemOrigem() < 0; }));
  EXPECT_FALSE(Lista->ArrastandoCard());
  EXPECT_EQ(Eventos, std::vector<std::string>{"reordenar 2 4"});
  Eventos.clear();

  // Taken down past the threshold and brought back onto itself: nothing.
  const TPonto p1 = Pegador(1);
  Arrastar(1, {p1.X, p1.Y + 20}, false);
  EXPECT_TRUE(Lista->Reordenando());
  Usuario.Mover({p1.X, p1.Y - 6});  // above its own centre
  ASSERT_TRUE(EsperarAte([&] { return Lista->ItemDestino() == 1; }));
  Usuario.Botao(false);
  ASSERT_TRUE(EsperarAte([&] { return Lista->ItemOrigem() < 0; }));
  TLacoEventos::Atual().ProcessarMensagens();
  EXPECT_TRUE(Eventos.empty()) << Eventos.front();

  // Off the handle a press drags the content, not the card.
  Lista->Itens().Carregar([&] {
    for (int i = 5; i < 40; ++i) Lista->Itens().Acrescentar("Item " + std::to_string(i), "", "k" + std::to_string(i));
  });
  const TPonto fora{300, 200};
  Usuario.Mover(fora);
  Usuario.Botao(true);
  for (int passo = 1; passo <= 4; ++passo) {
    Usuario.Mover({300, 200 - 20 * passo});
    EsperarAte([&] { return Lista->PosicaoRolagem() > 0; }, 300);
  }
  Usuario.Botao(false);
  EsperarAte([&] { return !Lista->RolagemAtiva(); }, 3000);
  EXPECT_GT(Lista->PosicaoRolagem(), 0);
  EXPECT_TRUE(Eventos.empty());
}

TEST_F(ReordenarX11, GradeDestinoArredondadoNuncaPassaDoUltimo) {
  Lista->SetLayout(lcGrade);
  Lista->SetLarguraCard(180);
  Lista->SetAlturaCard(76);
  Lista->SetEspacamento(10);
  Abrir(7);
  ASSERT_EQ(Lista->Colunas(), 3);
  // Over the right half of the gap after card 4 (row 1): the rounded column is 2, card 5.
  const TRetangulo r4 = Lista->TelaDe(Lista->RetanguloDoCard(4));
  Arrastar(0, {r4.Right + 60, (r4.Top + r4.Bottom) / 2});
  EXPECT_EQ(Eventos, std::vector<std::string>{"reordenar 0 5"});
  Eventos.clear();
  // Row 2 has only card 6: a point under the empty third column still gives 6.
  const TRetangulo r6 = Lista->TelaDe(Lista->RetanguloDoCard(6));
  Arrastar(1, {r6.Left + 2 * 190 + 90, (r6.Top + r6.Bottom) / 2});
  EXPECT_EQ(Eventos, std::vector<std::string>{"reordenar 1 6"});
}
