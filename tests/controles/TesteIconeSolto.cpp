/*
 * Paints a floating icon control through the shared control fixture and checks chosen pixels of
 * the result, then checks the free functions that turn names into icons and relate frame side,
 * scale, stroke width and artwork.
 */
#include "TesteControle.h"
#include "controles/desenho/Pintura.h"
#include "controles/simples/IconeSolto.h"

using namespace VardeonLocal;

class IconeSolto : public TesteControle {};

TEST_F(IconeSolto, IconeDoProgramaEmQuadradoArredondado) {
  // A 32 × 32 box at (10, 10) on the form.
  auto* ic = Novo<TIconeSoltoC>(nullptr, {10, 10, 42, 42});
  ic->SetIcone(icCubo);
  ic->SetCor(Paleta.Acento);
  ic->SetFundo(fiQuadrado);
  ic->SetCorFundo(Paleta.SuperficieAlt);
  ic->SetLado(18);
  ic->SetRaioCanto(6);
  const TBitmap32& b = Pintar();
  // (10, 10) is the box's very corner, which the 6-pixel radius cuts away, so the form shows
  // through.
  EXPECT_TRUE(Perto(b.Pixel(10, 10), kFundoForm, 20)) << "rounded corner";
  EXPECT_TRUE(Perto(b.Pixel(12, 26), Paleta.SuperficieAlt, 0)) << "square background";
  EXPECT_GT(Contar(b, {16, 16, 36, 36}, Paleta.Acento, 40), 40) << "the cube's strokes";
  EXPECT_TRUE(Todos(b, {11, 11, 41, 14}, Paleta.SuperficieAlt, 40)) << "nothing drawn in the top margin";
  GravarSeFalhou(b, "icone_solto");
}

TEST(Icones, NomesViramIcones) {
  const std::pair<const char*, TIconeC> casos[] = {
      {"  relogio ", icRelogio}, {"x", icX},    {"Cubo", icCubo}, {"icCubo", icCubo}, {"ICBAIXAR", icBaixar},
      {"nadaassim", icNenhum},   {"", icNenhum}};
  // Names are trimmed, case is ignored and an "ic" prefix is accepted; an unknown or empty name
  // gives icNenhum.
  for (auto [nome, esperado] : casos) EXPECT_EQ(IconeDoNome(nome), esperado) << nome;
  // Scale 1.5 gives a 20.4 side, and EscalaDoQuadro takes a side back to its scale, so 0.9
  // round-trips.
  EXPECT_NEAR(LadoDoQuadro(1.5), 20.4, 1e-9);
  EXPECT_NEAR(TracoAutomatico(icCubo, 20.4), 2.0, 1e-9);
  EXPECT_NEAR(EscalaDoQuadro(LadoDoQuadro(0.9)), 0.9, 1e-9);
  for (TIconeC i : {icAtualizar, icBaixar, icCheck, icX, icRelogio, icCubo, icMenos, icQuadrado, icRestaurar, icAlerta})
    EXPECT_NE(*CaminhoDoIcone(i), '\0') << NomeDoIcone(i) << " has artwork";
}
