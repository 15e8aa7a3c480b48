#include "Pixels.h"
#include "src/controles/Vardeon.Controles.Badge.h"
#include "src/controles/Vardeon.Controles.Pintura.h"

using namespace VardeonLocal;

namespace {
constexpr TCor kCinza = Rgb(0x5D, 0x6D, 0x7E);
}

class Badge : public TesteControle {};

TEST_F(Badge, CapsulaAlinhadaADireitaComIconeETextoBrancos) {
  auto* bd = Novo<TBadgeC>(nullptr, {452, 15, 452 + 122, 15 + 22});
  bd->SetTexto("Na fila");
  bd->SetCor(kCinza);
  bd->SetIcone(icRelogio);
  bd->SetAlinhamento(acDireita);
  // Width = text width in the bold 7-point font + 18 of padding + 14 for the icon.
  TCanvas& c = bd->Canvas();
  c.Font().SetName("Segoe UI");
  c.Font().SetHeight(AlturaDePontos(7));
  c.Font().SetStyle(fsNegrito);
  const int texto = c.TextWidth("Na fila");
  const TRetangulo r = bd->RetanguloDoBadge();
  EXPECT_EQ(r.Width(), texto + 18 + 14);
  EXPECT_EQ(r.Right, 122) << "flush right";
  const TBitmap32& b = Pintar();
  const TRetangulo naTela = r.Deslocado(452, 15);
  EXPECT_GT(Contar(b, naTela, kCinza, 4), Area(naTela) / 2) << "the capsule in the badge colour";
  EXPECT_GT(Contar(b, naTela, clWhite, 40), 15) << "white clock and text";
  EXPECT_TRUE(Todos(b, {452, 15, naTela.Left - 1, 37}, kFundoForm, 0)) << "left of the capsule shows the host";
  EXPECT_TRUE(Perto(b.Pixel(naTela.Left, 15), kFundoForm, 30)) << "capsule corner is rounded";
  GravarSeFalhou(b, "badge_fila");

  bd->SetCor(Paleta.Sucesso);
  bd->SetTexto("Atualizado");
  const TBitmap32& b2 = Pintar();
  const TRetangulo r2 = bd->RetanguloDoBadge().Deslocado(452, 15);
  EXPECT_GT(r2.Width(), r.Width());
  EXPECT_GT(Contar(b2, r2, Paleta.Sucesso, 4), Area(r2) / 2) << "the new colour";
  EXPECT_EQ(Contar(b2, {452, 15, 574, 37}, kCinza, 4), 0);
  GravarSeFalhou(b2, "badge_atualizado");
}

TEST_F(Badge, SuaveENarrowElide) {
  auto* bd = Novo<TBadgeC>(nullptr, {10, 10, 50, 32});
  bd->SetTexto("Não atualizado");
  bd->SetEstilo(beSuave);
  bd->SetCor(Paleta.Erro);
  EXPECT_EQ(bd->RetanguloDoBadge(), (TRetangulo{0, 0, 40, 22})) << "narrower than its content: the whole control";
  const TBitmap32& b = Pintar();
  EXPECT_GT(Contar(b, {14, 14, 46, 28}, MisturarCores(Paleta.Superficie, Paleta.Erro, 0.15), 3), 100);
  EXPECT_TRUE(Todos(b, {50, 10, 100, 32}, kFundoForm, 0)) << "elided text stays inside";
  GravarSeFalhou(b, "badge_suave");
}
