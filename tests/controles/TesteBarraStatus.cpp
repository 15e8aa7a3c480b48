/*
 * Tests the status bar TBarraStatusC. Rodape builds a 598 × 28 bar at y = 100 on the fixture's
 * form with three labelled segments, and each test then reads segment rectangles from
 * RetanguloDoItem or paints and samples the bitmap. Segment rectangles are in bar coordinates, so
 * they are shifted by (0, 100) before pixels are checked. The tests cover segment spacing and
 * separators, hidden segments and a segment added at the right, the chip's height, inset and font,
 * the dot halo behind a hovered segment, and a 3/2 scale change.
 */
#include "TesteControle.h"
#include "controles/desenho/Pintura.h"
#include "controles/simples/BarraStatus.h"

using namespace VardeonLocal;

class BarraStatus : public TesteControle {
protected:
  TBarraStatusC* Rodape() {
    auto* s = Novo<TBarraStatusC>(nullptr, {});
    // alNone keeps the bar at the fixed bounds set on the next line, so every expected coordinate
    // in these tests is absolute.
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
  // The first segment starts 12 from the left edge and each later one 18 after the previous right
  // edge; its separator is drawn halfway between, 9 past that edge.
  EXPECT_EQ(r0.Left, 12);
  EXPECT_EQ(r1.Left, r0.Right + 18);
  EXPECT_EQ(r2.Left, r1.Right + 18);
  // A copy is kept so the result of the later Repintar can be compared with it.
  auto antes = Copia(Pintar());
  const TBitmap32& b = *antes;
  EXPECT_TRUE(Todos(b, {0, 100, 598, 101}, Paleta.Borda, 0)) << "top line";
  EXPECT_TRUE(Perto(b.Pixel(5, 114), Paleta.SuperficieAlt, 0)) << "background";
  const int xs = r0.Right + 9;
  // The one-pixel-wide separator runs the bar's height minus 6 pixels at the top and at the
  // bottom.
  EXPECT_TRUE(Todos(b, {xs, 100 + 6, xs + 1, 128 - 6}, Paleta.Separador, 0)) << "separator halfway between segments";
  EXPECT_GT(Contar(b, r0.Deslocado(0, 100), Paleta.TextoMuted, 40), 10) << "labels in the muted colour";
  EXPECT_GT(Contar(b, r1.Deslocado(0, 100), Paleta.Texto, 40), 3) << "values in bold text colour";

  s->Segmentos()[1]->SetValor("4");
  // The changed segment's own area must differ after the repaint.
  EXPECT_TRUE(Diferem(b, Repintar(), r1.Deslocado(0, 100))) << "a new value repaints the bar";
  GravarSeFalhou(b, "barra_status");
}

TEST_F(BarraStatus, SegmentoInvisivelNaoDeixaBuracoEDireitaComecaNaBorda) {
  TBarraStatusC* s = Rodape();
  const int esquerdaDoTerceiro = s->RetanguloDoItem(2).Left;
  s->Segmentos()[1]->SetVisivel(false);
  // A hidden segment has an empty rectangle, and the next segment closes up to 18 after segment 0.
  EXPECT_TRUE(s->RetanguloDoItem(1).Vazio());
  EXPECT_EQ(s->RetanguloDoItem(2).Left, s->RetanguloDoItem(0).Right + 18);
  EXPECT_LT(s->RetanguloDoItem(2).Left, esquerdaDoTerceiro);
  // The new segment lands on the right, with its right edge 12 pixels from the bar's end, and its
  // key is found without regard to case.
  TItemStatusC* d = s->Acrescentar("Versão", icNenhum, true, "versao");
  EXPECT_EQ(s->RetanguloDoItem(3).Right, 598 - 12);
  EXPECT_EQ(s->ItemDaChave("VERSAO"), d);
}

TEST_F(BarraStatus, ChipComFonteAlturaERecuoProprios) {
  TBarraStatusC* s = Rodape();
  TItemStatusC* fila = s->Segmentos()[1];
  fila->SetChip("12");
  fila->SetCorChip(Paleta.Erro);
  const int larguraAuto = s->RetanguloDoItem(1).Width();
  const TBitmap32& b = Pintar();
  // Automatic height: clamp(28 - 12, 18, 24) = 18, centred in the 28-pixel bar.
  const TRetangulo r1 = s->RetanguloDoItem(1).Deslocado(0, 100);
  // Rows holding the chip colour exactly: the capsule's straight middle covers its full height.
  auto linhas = [&](const TBitmap32& ABm, const TRetangulo& AR) {
    int n = 0;
    // Counts rows that hold at least one pixel of exactly the chip colour.
    for (int y = AR.Top; y < AR.Bottom; ++y) n += Contar(ABm, {AR.Left, y, AR.Right, y + 1}, Paleta.Erro, 0) > 0;
    return n;
  };
  int linhasComChip = linhas(b, r1);
  EXPECT_EQ(linhasComChip, 18) << "automatic height: clamp(28 - 12, 18, 24)";
  GravarSeFalhou(b, "barra_chip");

  s->SetRecuoChip(3);
  // The automatic inset is 9 on each side, so an inset of 3 narrows the chip by 2 × (9 − 3) = 12.
  EXPECT_EQ(s->RetanguloDoItem(1).Width(), larguraAuto - 2 * (9 - 3));
  s->SetRecuoChip(-2);
  // -2 is below the lowest accepted value of -1, so the earlier 3 is kept.
  EXPECT_EQ(s->RecuoChip(), 3) << "below -1 is ignored";
  s->SetAlturaChip(12);
  const TBitmap32& b2 = Pintar();
  // An explicit chip height of 12 gives 12 rows of chip colour.
  EXPECT_EQ(linhas(b2, s->RetanguloDoItem(1).Deslocado(0, 100)), 12);

  const int antes = s->RetanguloDoItem(1).Width();
  s->FonteChip().SetHeight(-20);
  // A larger chip font widens the segment, which shows that the chip is measured with its own
  // font.
  EXPECT_GT(s->RetanguloDoItem(1).Width(), antes) << "a changed chip font is used";
  GravarSeFalhou(b2, "barra_chip_baixo");
}

TEST_F(BarraStatus, HaloDoPontoMisturaComOHoverAtras) {
  TBarraStatusC* s = Rodape();
  TItemStatusC* it = s->Segmentos()[0];
  it->SetCorPonto(Paleta.Sucesso);
  it->SetHaloPonto(true);
  s->SetCorSeparador(Rgb(0x40, 0x40, 0x40));
  const TRetangulo r = s->RetanguloDoItem(0);
  // The halo ring sits between the dot (7) and the halo (13): sample its left ring.
  const int xh = r.Left - 1, yh = 100 + (28 - 7) / 2 + 3;
  const TCor haloSemHover = MisturarCores(Paleta.SuperficieAlt, Paleta.Sucesso, 0.18);
  EXPECT_TRUE(Perto(Pintar().Pixel(xh, yh), haloSemHover, 12));
  // The point is the middle of segment 0 at y 14 in bar coordinates, which makes segment 0 the
  // hovered item.
  s->Perform(mgMouseMove, 0, EmpacotarPonto({r.Left + r.Width() / 2, 14}));
  ASSERT_EQ(s->ItemSobMouse(), 0);
  // On hover the segment is filled with the separator colour, so the 18 % halo now blends over
  // that colour.
  const TCor haloComHover = MisturarCores(Rgb(0x40, 0x40, 0x40), Paleta.Sucesso, 0.18);
  const TBitmap32& b = Pintar();
  EXPECT_TRUE(Perto(b.Pixel(xh, yh), haloComHover, 12)) << "the halo blends with the hover colour behind it";
  GravarSeFalhou(b, "barra_halo");
}

TEST_F(BarraStatus, EscalaUmEMeioChipEAlturas) {
  TBarraStatusC* s = Rodape();
  s->SetAlturaChip(14);
  s->SetRecuoChip(6);
  s->FonteChip().SetHeight(-10);
  s->ChangeScale(3, 2, true);
  // 14, 6 and -10 scale by 3/2 to 21, 9 and -15, and the bar's height of 28 becomes 42.
  EXPECT_EQ(s->AlturaChip(), 21);
  EXPECT_EQ(s->RecuoChip(), 9);
  EXPECT_EQ(s->FonteChip().Height(), -15);
  EXPECT_EQ(s->Height(), 42);
}
