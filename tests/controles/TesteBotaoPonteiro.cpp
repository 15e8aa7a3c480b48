// GoogleTest and our headers before Xlib: Xlib's macros (None, Bool) would break them.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

#include "controles/simples/Botao.h"
#include "plataforma/janelas/Formulario.h"
#include "plataforma/janelas/LacoEventos.h"
#include "plataforma/motor/FuncoesMotor.h"

#include "comum/EntradaX.h"
#include "comum/EsperaNoLaco.h"
#include "comum/FaltaFerramenta.h"
#include "comum/ServidorX.h"

namespace {

constexpr int kX = 100, kY = 100;  // where the form sits on the screen

// Each test points $DISPLAY at the process's private server before anything connects: ctest
// runs every test in a process of its own, and the other tests of this program stay on the
// shared display without starting a server.
class BotaoPonteiro : public ::testing::Test {
protected:
  void SetUp() override {
    if (!Servidor.Ok()) PULAR_SEM_FERRAMENTA("sem Xvfb: " + Servidor.Descricao());
    ASSERT_TRUE(CarregarMotor(SKMOTOR_CAMINHO));
    ASSERT_NE(Usuario.D, nullptr);
    Form.SetBorderStyle(bsNone);
    Form.SetBounds(kX, kY, 400, 120);
    Form.SetColor(clWhite);
  }
  TBotaoC* Novo(TRetangulo AR, const char* ANome) {
    auto* b = TComponente::Criar<TBotaoC>(&Form);
    b->SetName(ANome);
    b->SetTexto(ANome);
    b->SetEstilo(ebPrimario);
    b->SetBoundsRect(AR);
    b->SetParent(&Form);
    b->OnClick = [this](TControle* AC) { Cliques.push_back(AC->Name()); };
    return b;
  }
  void Mostrar(const TBotaoC* AReferencia) {
    Form.Show();
    const TRetangulo r = AReferencia->BoundsRect();
    ASSERT_TRUE(EsperarAte([&] {
      const int dentro = AReferencia->MargemToque() + 4;  // the fill, left of the centred caption
      return Usuario.PixelDaTela(kX + r.Left + dentro, kY + r.Top + r.Height() / 2) ==
             (PixelDe(Paleta.Acento) & 0xFFFFFF);
    })) << "the form shows its buttons";
  }
  // A real click: press and release at a point of the form.
  void Clicar(int AX, int AY) {
    Usuario.Mover(kX + AX, kY + AY);
    EsperarAte([] { return false; }, 30);
    const size_t antes = Cliques.size();
    Usuario.Botao(true);
    Usuario.Botao(false);
    EsperarAte([&] { return Cliques.size() > antes; }, 400);
  }
  TServidorX Servidor{false};
  TUsuarioX Usuario;
  TFormulario Form{nullptr};
  std::vector<std::string> Cliques;
};

TEST_F(BotaoPonteiro, GrupoDeAlternanciaPorCliquesReais) {
  TBotaoC* a = Novo({10, 10, 110, 50}, "a");
  TBotaoC* b = Novo({120, 10, 220, 50}, "b");
  for (TBotaoC* x : {a, b}) x->SetGroupIndex(1);
  Mostrar(a);

  Clicar(60, 30);
  EXPECT_TRUE(a->Down());
  Clicar(170, 30);
  EXPECT_TRUE(b->Down());
  EXPECT_FALSE(a->Down()) << "pressing b releases a";
  Clicar(170, 30);
  EXPECT_TRUE(b->Down()) << "without AllowAllUp the last one stays down";
  b->SetAllowAllUp(true);
  Clicar(170, 30);
  EXPECT_FALSE(b->Down()) << "with AllowAllUp it comes up";
  EXPECT_EQ(Cliques, (std::vector<std::string>{"a", "b", "b", "b"}));
}

TEST_F(BotaoPonteiro, PressionarESoltarForaNaoClicaEVoltaAoNormal) {
  TBotaoC* a = Novo({10, 10, 110, 50}, "a");
  Mostrar(a);
  Usuario.Mover(kX + 60, kY + 30);
  ASSERT_TRUE(EsperarAte([&] { return a->EstadoVisual() == 1; })) << "hover";
  Usuario.Botao(true);
  ASSERT_TRUE(EsperarAte([&] { return a->EstadoVisual() == 2; })) << "pressed";
  Usuario.Mover(kX + 300, kY + 90);
  Usuario.Botao(false);
  ASSERT_TRUE(EsperarAte([&] { return !a->MouseCapture() && a->EstadoVisual() == 0; }));
  EsperarAte([] { return false; }, 100);
  EXPECT_TRUE(Cliques.empty()) << "released outside: no click";
}

TEST_F(BotaoPonteiro, MargemDeToqueRecebeOCliqueForaDaAreaPintada) {
  TBotaoC* a = Novo({10, 10, 130, 70}, "a");
  a->SetMargemToque(10);
  ASSERT_EQ(a->AreaDesenhada(), (TRetangulo{10, 10, 110, 50}));
  Mostrar(a);
  EXPECT_EQ(Usuario.PixelDaTela(kX + 14, kY + 40), PixelDe(clWhite) & 0xFFFFFF) << "the margin is not painted";
  Clicar(14, 40);  // 4 pixels from the control's edge, 6 outside the painted button
  EXPECT_EQ(Cliques, std::vector<std::string>{"a"});
  Clicar(6, 40);  // outside the control
  EXPECT_EQ(Cliques, std::vector<std::string>{"a"});
}

}  // namespace
