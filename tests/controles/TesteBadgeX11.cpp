// The badge driven by the real pointer under a private X server.
#include <gtest/gtest.h>

#include "controles/simples/Badge.h"
#include "plataforma/janelas/Formulario.h"
#include "plataforma/motor/FuncoesMotor.h"

#include <chrono>
#include <functional>
#include <thread>

#include "comum/EntradaX.h"
#include "comum/EsperaNoLaco.h"
#include "comum/ServidorX.h"

namespace {
using namespace std::chrono_literals;

}  // namespace

TEST(BadgeX11, CliqueSoDentroDaAreaDeToqueESoLeituraNuncaClica) {
  // Each test of this program runs in a process of its own, so the private server is in place
  // before the window system opens its connection.
  TServidorX servidor(false);
  ASSERT_TRUE(servidor.Ok()) << servidor.Descricao();
  ASSERT_TRUE(CarregarMotor(SKMOTOR_CAMINHO));
  TUsuarioX usuario;
  ASSERT_NE(usuario.D, nullptr);
  TFormulario form(nullptr);
  form.SetBorderStyle(bsNone);
  form.SetBounds(100, 100, 300, 120);
  form.SetColor(clWhite);
  auto* bd = TComponente::Criar<TBadgeC>(&form);
  bd->SetBounds(20, 20, 200, 30);
  bd->SetAlinhamento(acDireita);
  bd->SetMargemToque(4);
  bd->SetTexto("Na fila");
  bd->SetParent(&form);
  int cliques = 0;
  bd->OnClick = [&](TControle*) { ++cliques; };
  form.Show();
  ASSERT_TRUE(EsperarAte([&] { return !bd->RetanguloPintado().Vazio(); }));
  const TRetangulo pintado = bd->RetanguloPintado();
  // Screen point of a client point of the badge.
  auto tela = [&](int AX, int AY) { return TPonto{100 + 20 + AX, 100 + 20 + AY}; };

  const TPonto centro = tela(pintado.Left + pintado.Width() / 2, pintado.Top + pintado.Height() / 2);
  usuario.Mover(centro.X, centro.Y);
  ASSERT_TRUE(EsperarAte([&] { return bd->Sob(); }));
  usuario.Botao(true);
  ASSERT_TRUE(EsperarAte([&] { return bd->Pressionado(); }));
  usuario.Botao(false);
  ASSERT_TRUE(EsperarAte([&] { return cliques == 1; }));
  EXPECT_FALSE(bd->Pressionado());

  // Inside the touch margin, just left of the painted capsule: still the badge.
  const TPonto margem = tela(pintado.Left - 2, pintado.Top + 5);
  usuario.Mover(margem.X, margem.Y);
  ASSERT_TRUE(EsperarAte([&] { return bd->Sob(); }));
  usuario.Botao(true);
  usuario.Botao(false);
  ASSERT_TRUE(EsperarAte([&] { return cliques == 2; }));

  // In the control but far left of the right-aligned badge: no hover, no click.
  const TPonto fora = tela(5, 15);
  usuario.Mover(fora.X, fora.Y);
  ASSERT_TRUE(EsperarAte([&] { return !bd->Sob(); }));
  usuario.Botao(true);
  usuario.Botao(false);
  EsperarAte([] { return false; }, 150);
  EXPECT_EQ(cliques, 2);

  // Press on the badge, release outside the control: no click.
  usuario.Mover(centro.X, centro.Y);
  ASSERT_TRUE(EsperarAte([&] { return bd->Sob(); }));
  usuario.Botao(true);
  ASSERT_TRUE(EsperarAte([&] { return bd->Pressionado(); }));
  usuario.Mover(tela(0, 60).X, tela(0, 60).Y);
  usuario.Botao(false);
  ASSERT_TRUE(EsperarAte([&] { return !bd->Pressionado(); }));
  EsperarAte([] { return false; }, 150);
  EXPECT_EQ(cliques, 2);

  bd->SetSomenteLeitura(true);
  usuario.Mover(centro.X, centro.Y);
  EsperarAte([] { return false; }, 100);
  EXPECT_FALSE(bd->Sob());
  usuario.Botao(true);
  usuario.Botao(false);
  EsperarAte([] { return false; }, 150);
  EXPECT_EQ(cliques, 2) << "a read-only badge never clicks";
}
