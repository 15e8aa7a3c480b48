#include "Pixels.h"
#include "src/controles/Vardeon.Controles.BarraStatus.h"
#include "src/controles/Vardeon.Controles.Pintura.h"

using namespace VardeonLocal;

class BarraStatus : public TesteControle {
 protected:
  TBarraStatusC* Rodape() {
    auto* s = Novo<TBarraStatusC>(nullptr, {});
    s->SetAlign(alNone);
    s->SetBoundsRect({0, 100, 598, 128});
    s->Font().SetHeight(-11);
    s->Font().SetColor(Paleta.Texto);
    for (const char* rotulo : {"Pasta", "Programas", "Atualizador"}) s->Segmentos().Add()->SetTexto(rotulo);
    return s;
  }
};

TEST_F(BarraStatus, RodapeComTresSegmentosValoresESeparadores) {
  TBarraStatusC* s = Rodape();
  s->Segmentos()[0]->SetValor("/opt/loja");
  s->Segmentos()[1]->SetValor("0");
  s->Segmentos()[2]->SetValor("12");
  const TRetangulo r0 = s->RetanguloDoItem(0), r1 = s->RetanguloDoItem(1), r2 = s->RetanguloDoItem(2);
  EXPECT_EQ(r0.Left, 12);
  EXPECT_EQ(r1.Left, r0.Right + 18);
  EXPECT_EQ(r2.Left, r1.Right + 18);
  auto antes = Copia(Pintar());
  const TBitmap32& b = *antes;
  EXPECT_TRUE(Todos(b, {0, 100, 598, 101}, Paleta.Borda, 0)) << "top line";
  EXPECT_TRUE(Perto(b.Pixel(5, 114), Paleta.SuperficieAlt, 0)) << "background";
  const int xs = r0.Right + 9;
  EXPECT_TRUE(Todos(b, {xs, 100 + 6, xs + 1, 128 - 6}, Paleta.Separador, 0)) << "separator halfway between segments";
  EXPECT_GT(Contar(b, r0.Deslocado(0, 100), Paleta.TextoMuted, 40), 10) << "labels in the muted colour";
  EXPECT_GT(Contar(b, r1.Deslocado(0, 100), Paleta.Texto, 40), 3) << "values in bold text colour";

  s->Segmentos()[1]->SetValor("4");
  EXPECT_TRUE(Diferem(b, Pintar(), r1.Deslocado(0, 100))) << "a new value repaints the bar";
  GravarSeFalhou(b, "barra_status");
}

TEST_F(BarraStatus, SegmentoInvisivelNaoDeixaBuracoEDireitaComecaNaBorda) {
  TBarraStatusC* s = Rodape();
  const int esquerdaDoTerceiro = s->RetanguloDoItem(2).Left;
  s->Segmentos()[1]->SetVisivel(false);
  EXPECT_TRUE(s->RetanguloDoItem(1).Vazio());
  EXPECT_EQ(s->RetanguloDoItem(2).Left, s->RetanguloDoItem(0).Right + 18);
  EXPECT_LT(s->RetanguloDoItem(2).Left, esquerdaDoTerceiro);
  TItemStatusC* d = s->Acrescentar("Versão", icNenhum, true, "versao");
  EXPECT_EQ(s->RetanguloDoItem(3).Right, 598 - 12);
  EXPECT_EQ(s->ItemDaChave("VERSAO"), d);
}
