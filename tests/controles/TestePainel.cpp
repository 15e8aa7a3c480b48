#include "Pixels.h"
#include "src/controles/Vardeon.Controles.Painel.h"
#include "src/controles/Vardeon.Controles.Pintura.h"

using namespace VardeonLocal;

class Painel : public TesteControle {};

TEST_F(Painel, FaixaDaMarcaEhRetanguloSemBorda) {
  auto* p = Novo<TPainelC>(nullptr, {0, 0, 598, 64});
  p->SetLarguraBorda(0);
  p->SetRaioCanto(0);
  p->SetColor(Paleta.Acento);
  const TBitmap32& b = Pintar();
  EXPECT_TRUE(Todos(b, {0, 0, 598, 64}, Paleta.Acento, 0)) << "a plain rectangle, corners included";
  GravarSeFalhou(b, "painel_marca");
}

TEST_F(Painel, CartaoPadraoArredondadoComBordaEFilhosRecuados) {
  auto* p = Novo<TPainelC>(nullptr, {7, 7, 7 + 584, 7 + 84});
  auto* filho = Novo<TPainelC>(p, {});
  filho->SetAlign(alClient);
  filho->SetColor(Paleta.Sucesso);
  filho->SetLarguraBorda(0);
  filho->SetRaioCanto(0);
  EXPECT_EQ(p->RecuoDosFilhos(), 4) << "ceil(0.2929 × 8) + 1";
  EXPECT_EQ(filho->BoundsRect(), (TRetangulo{4, 4, 580, 80}));
  filho->SetVisible(false);
  const TBitmap32& b = Pintar();
  EXPECT_TRUE(Perto(b.Pixel(7, 7), kFundoForm, 6)) << "the rounded corner shows the host colour";
  EXPECT_TRUE(Todos(b, {7 + 200, 7, 7 + 400, 8}, Paleta.Borda, 6)) << "1-pixel border at the top";
  EXPECT_TRUE(Todos(b, {7 + 200, 9, 7 + 400, 80}, Paleta.Superficie, 0)) << "white interior";
  GravarSeFalhou(b, "painel_cartao");
}
