#include "TesteControle.h"
#include "controles/desenho/Pintura.h"
#include "controles/simples/Painel.h"
#include "controles/simples/Rotulo.h"

using namespace VardeonLocal;

class Painel : public TesteControle {};

TEST_F(Painel, FaixaDaMarcaEhRetanguloSemBorda) {
  // Border width and radius are set to zero, so the colour must reach every pixel of the 598 × 64
  // area, corners included.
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
  // The alClient child fills the 584 × 84 card less the 4-pixel inset on each side: 584 − 4 = 580
  // and 84 − 4 = 80.
  EXPECT_EQ(filho->BoundsRect(), (TRetangulo{4, 4, 580, 80}));
  // The child is hidden so that the pixel checks below see the card's own border and interior.
  filho->SetVisible(false);
  const TBitmap32& b = Pintar();
  EXPECT_TRUE(Perto(b.Pixel(7, 7), kFundoForm, 6)) << "the rounded corner shows the host colour";
  EXPECT_TRUE(Todos(b, {7 + 200, 7, 7 + 400, 8}, Paleta.Borda, 6)) << "1-pixel border at the top";
  EXPECT_TRUE(Todos(b, {7 + 200, 9, 7 + 400, 80}, Paleta.Superficie, 0)) << "white interior";
  GravarSeFalhou(b, "painel_cartao");
}

TEST_F(Painel, ElevacaoDeixaFolgaEValoresForaDaFaixaSaoIgnorados) {
  auto* p = Novo<TPainelC>(nullptr, {10, 10, 210, 110});
  p->SetElevacao(2);
  EXPECT_EQ(p->AreaMoldura(), (TRetangulo{5, 2, 195, 92})) << "5 on the sides, 2 above, 8 below";
  // Setting -1 leaves the width at 1, and setting -2 leaves the radius at -1, which is the
  // automatic theme radius (see the scaled test).
  p->SetLarguraBorda(-1);
  EXPECT_EQ(p->LarguraBorda(), 1);
  p->SetRaioCanto(-2);
  EXPECT_EQ(p->RaioCanto(), -1);
}

TEST_F(Painel, FaixaDoCampoComQuedaParaCorFaixa) {
  TConjuntoDados ds;
  ds.AdicionarCampo("Cor", ftString);
  ds.Open();
  ds.AdicionarRegistro({std::string("Erro")});
  ds.AdicionarRegistro({std::string("cor que não existe")});
  ds.First();
  TFonteDados fonte(&ds);
  auto* p = Novo<TPainelC>(nullptr, {10, 10, 210, 90});
  p->SetLarguraFaixa(6);
  p->SetCorFaixa(Paleta.Sucesso);
  // The data source is set before the field name; the stripe colour comes from the current
  // record's "Cor" text.
  p->SetDataSource(&fonte);
  p->SetCampoCorFaixa("Cor");
  EXPECT_EQ(p->CorDaFaixaAgora(), Paleta.Erro);
  EXPECT_TRUE(Todos(Pintar(), {11, 30, 16, 60}, Paleta.Erro, 0)) << "the stripe from the field";
  ds.Next();
  // The second record's text names no palette colour, so CorFaixa is used instead.
  EXPECT_EQ(p->CorDaFaixaAgora(), Paleta.Sucesso) << "unconvertible text";
  EXPECT_TRUE(Todos(Repintar(), {11, 30, 16, 60}, Paleta.Sucesso, 0)) << "a record change repaints";
  ds.Close();
  EXPECT_EQ(p->CorDaFaixaAgora(), Paleta.Sucesso) << "inactive link";
  p->SetDataSource(nullptr);
}

TEST_F(Painel, TracejadaUsaTracoFracionario) {
  auto* solido = Novo<TPainelC>(nullptr, {10, 10, 110, 70});
  solido->SetCorBorda(clBlack);
  auto* tracejado = Novo<TPainelC>(nullptr, {130, 10, 230, 70});
  tracejado->SetCorBorda(clBlack);
  tracejado->SetBordaTracejada(true);
  const TBitmap32& b = Pintar();
  // Along the top edge: the solid border is continuous, the dashed one has gaps of 2 × 1.2
  // pixels every 6 pixels, and its dashes are darker than a 1-pixel line would leave them
  // at the same position.
  int escurosSolido = 0, escurosTracejado = 0, claros = 0;
  // Sixty columns of the top edge are sampled; the dashed panel sits 120 pixels to the right, so
  // the same offsets land on its border.
  for (int x = 30; x < 90; ++x) {
    escurosSolido += Perto(b.Pixel(x, 10), clBlack, 40);
    const std::uint32_t p = b.Pixel(120 + x, 10);
    escurosTracejado += Canal(p, 0) < 100;
    claros += Canal(p, 0) > 200;
  }
  EXPECT_EQ(escurosSolido, 60);
  EXPECT_GT(escurosTracejado, 20);
  EXPECT_GT(claros, 10) << "the gaps";
  EXPECT_TRUE(Todos(b, {150, 30, 210, 50}, Paleta.Superficie, 0)) << "filled inside";
  GravarSeFalhou(b, "painel_tracejado");
}

TEST_F(Painel, AjustarAoConteudoAlcancaOsSoltosESomaOsAlinhados) {
  auto* p = Novo<TPainelC>(nullptr, {10, 10, 410, 310});
  const int k = p->RecuoDosFilhos();
  auto* solto = Novo<TPainelC>(p, {k + 20, k + 40, k + 20 + 120, k + 40 + 50});
  p->SetAjustarAoConteudo(true);
  // The loose child's right edge is at k + 140 in client coordinates, plus the k inset on the far
  // side, giving 2k + 140.
  EXPECT_EQ(p->Width(), 2 * k + 140) << "the unaligned child's right edge";
  EXPECT_EQ(p->Height(), 2 * k + 90) << "and its bottom edge";

  // Top-aligned children stack their heights; a panel among them counts with its content.
  auto* q = Novo<TPainelC>(nullptr, {10, 10, 410, 310});
  auto* a = Novo<TRotuloC>(q, {0, 0, 50, 30});
  a->SetAlign(alTop);
  auto* b = Novo<TRotuloC>(q, {0, 40, 50, 60});
  b->SetAlign(alTop);
  auto* vazio = Novo<TPainelC>(q, {0, 100, 50, 150});
  vazio->SetAlign(alTop);
  vazio->SetLarguraBorda(0);
  vazio->SetRaioCanto(0);
  q->SetAjustarAoConteudo(true);
  // The labels are 30 (0 to 30) and 20 (40 to 60) pixels tall, so they add 50; the empty panel
  // child adds its empty content, which is 0.
  EXPECT_EQ(q->Height(), 2 * k + 30 + 20) << "an empty panel child adds its (empty) content, not its 50 pixels";
  b->SetVisible(false);
  // Hiding a child does not refit the panel by itself; AjustarAgora forces the fit.
  q->AjustarAgora();
  EXPECT_EQ(q->Height(), 2 * k + 30) << "only visible children count";
  solto->SetVisible(false);
}

TEST_F(Painel, EscalaUmEMeioRaioFaixaEFaixaTopo) {
  auto* p = Novo<TPainelC>(nullptr, {10, 10, 210, 110});
  p->SetRaioCanto(8);
  p->SetLarguraFaixa(4);
  p->SetAlturaFaixaTopo(6);
  // The scale is 3/2. The radius goes from 8 to 12, the stripe from 4 to 6, the band from 6 to 9,
  // and the bounds from (10, 10, 200 × 100) to (15, 15, 300 × 150).
  p->ChangeScale(3, 2, true);
  EXPECT_EQ(p->RaioCanto(), 12);
  EXPECT_EQ(p->LarguraFaixa(), 6);
  EXPECT_EQ(p->AlturaFaixaTopo(), 9);
  EXPECT_EQ(p->BoundsRect(), (TRetangulo{15, 15, 315, 165}));
  auto* auto_ = Novo<TPainelC>(nullptr, {300, 10, 400, 60});
  auto_->ChangeScale(3, 2, true);
  EXPECT_EQ(auto_->RaioCanto(), -1) << "the theme radius stays automatic";
  const TBitmap32& b = Pintar();
  EXPECT_TRUE(Todos(b, {16, 30, 16 + 6, 100}, Paleta.Acento, 0)) << "a 6-pixel stripe";
  GravarSeFalhou(b, "painel_escala");
}

TEST_F(Painel, ApagarFundoPreencheSoAsFaixasDescobertasAoCrescer) {
  constexpr TCor kVerde = Rgb(10, 200, 30), kVelho = Rgb(200, 0, 200);
  auto* p = Novo<TPainelC>(nullptr, {10, 10, 110, 70});
  p->SetColor(kVerde);
  Pintar();
  // The painted area is recorded in client coordinates, as the last paint's 100 × 60.
  EXPECT_EQ(p->AreaPintada(), (TRetangulo{0, 0, 100, 60}));
  // What the window held before the erase: stale pixels everywhere.
  auto apagar = [&] {
    // The bitmap is prefilled with kVelho, so any pixel the erase leaves untouched still reads
    // kVelho.
    auto b = TBitmap32::Criar(200, 120, PixelDe(kVelho));
    TCanvas c(*b);
    // The canvas address is passed through the message's integer argument.
    EXPECT_EQ(p->Perform(mgApagarFundo, reinterpret_cast<std::intptr_t>(&c)), 1) << "answered as done";
    return b;
  };

  auto mesmo = apagar();
  EXPECT_TRUE(Todos(*mesmo, {0, 0, 200, 120}, kVelho, 0)) << "same size: the paint covers it all";

  // The client area becomes 150 × 90. Only the strips outside the last painted 100 × 60 are
  // filled: x from 100 to 150, and y from 60 to 90.
  p->SetBounds(10, 10, 150, 90);
  auto cresceu = apagar();
  EXPECT_TRUE(Todos(*cresceu, {0, 0, 100, 60}, kVelho, 0)) << "what the last paint covered is left alone";
  EXPECT_TRUE(Todos(*cresceu, {100, 0, 150, 90}, kVerde, 0)) << "the strip on the right";
  EXPECT_TRUE(Todos(*cresceu, {0, 60, 150, 90}, kVerde, 0)) << "the strip at the bottom";
  EXPECT_TRUE(Todos(*cresceu, {150, 0, 200, 120}, kVelho, 0)) << "nothing beyond the client area";

  // Repainting at the larger size updates the painted area, so the smaller size that follows
  // uncovers nothing.
  Pintar();
  p->SetBounds(10, 10, 80, 40);
  EXPECT_TRUE(Todos(*apagar(), {0, 0, 200, 120}, kVelho, 0)) << "shrinking uncovers nothing";
}

TEST_F(Painel, AjusteDoFormularioEsperaOAlinhamentoVoltar) {
  auto* p = Novo<TPainelC>(nullptr, {0, 0, 100, 100});
  p->SetAlign(alClient);
  const int k = p->RecuoDosFilhos();
  Novo<TPainelC>(p, {k, k, k + 240, k + 130});
  // With the form's alignment disabled, the fit requested next cannot run now and is left pending.
  Form.DisableAlign();
  p->SetAjustarAoConteudo(true);
  EXPECT_TRUE(p->AjustePendente()) << "the form lays nothing out now";
  EXPECT_EQ(Form.ClientWidth(), 600);
  // Turning the alignment back on in the same breath: the posted retry then finds the form
  // ready.
  Form.EnableAlign();
  // At most five passes of message processing are run, giving the posted retry a chance to run.
  for (int i = 0; i < 5 && p->AjustePendente(); ++i) TLacoEventos::Atual().ProcessarMensagens();
  EXPECT_FALSE(p->AjustePendente());
  EXPECT_EQ(Form.ClientWidth(), 2 * k + 240);
  EXPECT_EQ(Form.ClientHeight(), 2 * k + 130);
}

// A subclass draws inside the frame through the content hook, and gets exactly the area left
// by the shadow room, the stripe and the top band.
class TPainelComConteudo : public TPainelC {
public:
  using TPainelC::TPainelC;
  // This stays empty until the paint calls the hook.
  std::optional<TRetangulo> AreaRecebida;

protected:
  void DesenharConteudo(TCanvas& AC, const TRetangulo& AArea) override {
    AreaRecebida = AArea;
    AC.Preencher(AArea, clBlack);
  }
};

TEST_F(Painel, GanchoDeConteudoPintaDentroDaMolduraDepoisDasFaixas) {
  auto* p = Novo<TPainelComConteudo>(nullptr, {10, 10, 210, 110});
  p->SetElevacao(2);
  p->SetLarguraFaixa(6);
  p->SetAlturaFaixaTopo(10);
  p->SetCorFaixa(Paleta.Sucesso);
  p->SetCorFaixaTopo(Paleta.Erro);
  const TBitmap32& b = Pintar();
  ASSERT_TRUE(p->AreaRecebida.has_value()) << "the paint never called the hook";
  EXPECT_EQ(*p->AreaRecebida, p->AreaConteudo());
  // Starting from the frame (5, 2, 195, 92), the 6-pixel stripe moves the left edge to 11 and the
  // 10-pixel top band moves the top to 12.
  EXPECT_EQ(*p->AreaRecebida, (TRetangulo{5 + 6, 2 + 10, 195, 92})) << "frame less stripe and band";
  // The panel sits at (10, 10) on the form, so the area is shifted into bitmap coordinates.
  const TRetangulo a = p->AreaRecebida->Deslocado(10, 10);
  EXPECT_TRUE(Todos(b, a, clBlack, 0)) << "the hook's drawing is on top, in panel coordinates";
  // The stripe is sampled just left of the content, and the band just above it, so the black fill
  // is shown not to cover them.
  EXPECT_TRUE(Todos(b, {a.Left - 4, a.Top + 20, a.Left - 1, a.Top + 40}, Paleta.Sucesso, 0)) << "stripe kept";
  EXPECT_TRUE(Todos(b, {a.Left + 20, a.Top - 6, a.Left + 60, a.Top - 1}, Paleta.Erro, 0)) << "band kept";
  GravarSeFalhou(b, "painel_conteudo");
}
