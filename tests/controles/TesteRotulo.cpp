#include "Pixels.h"
#include "src/controles/Vardeon.Controles.Pintura.h"
#include "src/controles/Vardeon.Controles.Rotulo.h"

using namespace VardeonLocal;

class Rotulo : public TesteControle {};

TEST_F(Rotulo, TextoNovoRepintaEAjudaUsaCorMutedOuDesabilitada) {
  auto* l = Novo<TRotuloC>(nullptr, {10, 10, 300, 26});
  l->SetVariante(trAjuda);
  l->SetTexto("conferindo as versões publicadas");
  auto antes = Copia(Pintar());
  const TRetangulo area = l->BoundsRect();
  EXPECT_GT(Contar(*antes, area, Paleta.TextoMuted, 40), 10) << "help text is drawn in the muted colour";
  EXPECT_EQ(Contar(*antes, area, Paleta.Texto, 8), 0);

  l->SetTexto("Baixando 12% · 3,4 MB de 28,0 MB");
  const TBitmap32& depois = Pintar();
  EXPECT_TRUE(Diferem(*antes, depois, area)) << "a new text repaints";

  l->SetEnabled(false);
  const TBitmap32& desab = Pintar();
  EXPECT_GT(Contar(desab, area, Paleta.TextoDesabilitado, 20), 10);
  EXPECT_EQ(Contar(desab, area, Paleta.TextoMuted, 6), 0);
  GravarSeFalhou(desab, "rotulo_texto");
}

TEST_F(Rotulo, FonteTrocadaSobreviveAVarianteECorTextoVence) {
  auto* l = Novo<TRotuloC>(nullptr, {10, 10, 400, 34});
  l->SetVariante(trTitulo);
  EXPECT_EQ(l->FonteRotulo().Height(), AlturaDePontos(Paleta.TamanhoTitulo));
  EXPECT_FALSE(l->FonteRotuloTocada());
  l->FonteRotulo().SetHeight(-15);
  l->FonteRotulo().SetStyle(fsNegrito);
  l->FonteRotulo().SetColor(Rgb(0x1B, 0x1F, 0x24));
  l->SetVariante(trAjuda);
  l->SetVariante(trTitulo);
  EXPECT_TRUE(l->FonteRotuloTocada());
  EXPECT_EQ(l->FonteRotulo().Height(), -15) << "a changed font is kept when the variant is set again";

  l->SetTexto("Procurando atualizações…");
  EXPECT_GT(Contar(Pintar(), l->BoundsRect(), Paleta.Texto, 30), 20);
  l->SetCorTexto(Paleta.Erro);
  const TBitmap32& b = Pintar();
  EXPECT_GT(Contar(b, l->BoundsRect(), Paleta.Erro, 30), 20) << "CorTexto wins over the font's colour";
  l->SetCorTexto(clDefault);
  EXPECT_EQ(Contar(Pintar(), l->BoundsRect(), Paleta.Erro, 30), 0) << "clDefault returns to the default colour";
  GravarSeFalhou(Pintar(), "rotulo_fonte");
}

TEST_F(Rotulo, TextoLongoEhElididoDentroDoControle) {
  auto* l = Novo<TRotuloC>(nullptr, {10, 10, 70, 28});
  l->SetTexto("um texto bem mais comprido do que cabe no rótulo");
  const TBitmap32& b = Pintar();
  EXPECT_GT(Contar(b, l->BoundsRect(), Paleta.Texto, 40), 5);
  EXPECT_TRUE(Todos(b, {70, 0, 600, 40}, kFundoForm)) << "nothing is drawn beyond the label";
  l->SetAutoLargura(true);
  EXPECT_GT(l->Width(), 70) << "AutoLargura fits the width to the text";
  GravarSeFalhou(b, "rotulo_elidido");
}
