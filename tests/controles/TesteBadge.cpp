/*
 * Tests the badge control TBadgeC through the rectangles it reports and the pixels it paints. Each
 * test builds a badge with Novo on the fixture's form, sets text, colour, icon and alignment, then
 * either checks geometry queries or paints with Pintar and counts pixels near an expected colour.
 * The BadgeDados fixture opens an in-memory data set with two records: the first has usable values
 * for every binding, and the second has values no binding can use, which exercises the fallbacks.
 * Later tests drive hover, press and read-only through posted mouse messages, check a follower
 * control placed before a right-aligned badge, and apply a 3/2 scale change.
 */
#include "TesteControle.h"
#include "controles/desenho/Pintura.h"
#include "controles/simples/Badge.h"

using namespace VardeonLocal;

namespace {
// Badge colour of the first test; after the colour changes, the second half checks that none of it
// is left in the control.
constexpr TCor kCinza = Rgb(0x5D, 0x6D, 0x7E);
}

class Badge : public TesteControle {};

TEST_F(Badge, CapsulaAlinhadaADireitaComIconeETextoBrancos) {
  // The control is 122 × 22 at form position (452, 15); RetanguloDoBadge is in control
  // coordinates, so it is shifted by (452, 15) before the bitmap is sampled.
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
  // The text is measured on the badge's own canvas with the font the badge is expected to use, so
  // the width check follows the platform's text metrics.
  const int texto = c.TextWidth("Na fila");
  const TRetangulo r = bd->RetanguloDoBadge();
  // Example: if the text measures 40, the capsule is 40 + 18 + 14 = 72 wide, and with its right
  // edge at 122 it starts at 50.
  EXPECT_EQ(r.Width(), texto + 18 + 14);
  EXPECT_EQ(r.Right, 122) << "flush right";
  const TBitmap32& b = Pintar();
  const TRetangulo naTela = r.Deslocado(452, 15);
  // More than half of the capsule's area must be within 4 of the badge colour; the rest is rounded
  // corners and the white glyphs.
  EXPECT_GT(Contar(b, naTela, kCinza, 4), Area(naTela) / 2) << "the capsule in the badge colour";
  EXPECT_GT(Contar(b, naTela, clWhite, 40), 15) << "white clock and text";
  // Every pixel from the control's left edge up to just before the capsule, over the full height
  // 15 to 37, must match the form background exactly.
  EXPECT_TRUE(Todos(b, {452, 15, naTela.Left - 1, 37}, kFundoForm, 0)) << "left of the capsule shows the host";
  // The capsule's top-left pixel stays close to the host colour because the rounding cuts that
  // corner away.
  EXPECT_TRUE(Perto(b.Pixel(naTela.Left, 15), kFundoForm, 30)) << "capsule corner is rounded";
  GravarSeFalhou(b, "badge_fila");

  // A new colour and a longer text must recompute the capsule: it widens, and no pixel of the old
  // colour may remain anywhere in the control.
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
  // With only 40 × 22 available, the badge rectangle is clamped to the whole control instead of
  // overflowing it.
  EXPECT_EQ(bd->RetanguloDoBadge(), (TRetangulo{0, 0, 40, 22})) << "narrower than its content: the whole control";
  const TBitmap32& b = Pintar();
  // The soft style fills with 15 % of the error colour blended into the surface colour; the
  // sampled box lies 4 pixels inside each edge of the control at {10, 10, 50, 32}.
  EXPECT_GT(Contar(b, {14, 14, 46, 28}, MisturarCores(Paleta.Superficie, Paleta.Erro, 0.15), 3), 100);
  // The strip to the right of the control must stay untouched, so the long text is cut off inside
  // the capsule and not drawn past it.
  EXPECT_TRUE(Todos(b, {50, 10, 100, 32}, kFundoForm, 0)) << "elided text stays inside";
  GravarSeFalhou(b, "badge_suave");
}

// ============================================================================================
// Data fields, darkening, scale
// ============================================================================================
class BadgeDados : public TesteControle {
protected:
  // Fields are added before Open and records after it; First leaves the cursor on the record whose
  // values are all usable.
  void SetUp() override {
    TesteControle::SetUp();
    Ds.AdicionarCampo("Situacao", ftString);
    Ds.AdicionarCampo("Cor", ftString);
    Ds.AdicionarCampo("Icone", ftString);
    Ds.AdicionarCampo("Mostrar", ftBoolean);
    Ds.AdicionarCampo("Numero", ftInteger);
    Ds.Open();
    // Values follow the field order above: text, colour name, icon name, visibility flag, number.
    Ds.AdicionarRegistro({std::string("Na fila"), std::string("Erro"), std::string("relogio"), true, std::int64_t(4)});
    // The second record gives each binding something it cannot use: empty text, unrecognised
    // colour and icon names, a false flag and a zero number.
    Ds.AdicionarRegistro(
        {std::string(""), std::string("nada disso"), std::string("nao-e-icone"), false, std::int64_t(0)});
    Ds.First();
  }
  TConjuntoDados Ds;
  // Fonte wraps Ds and is what the badge binds to; it is declared after Ds, so Ds already exists
  // when Fonte is constructed.
  TFonteDados Fonte{&Ds};
};

TEST_F(BadgeDados, CamposDaoTextoCorIconeEVisibilidadeComQuedas) {
  auto* bd = Novo<TBadgeC>(nullptr, {10, 10, 130, 32});
  // Static text, colour and icon are set before binding, so they become the fallbacks whenever a
  // bound field gives nothing usable.
  bd->SetTexto("sem dados");
  bd->SetCor(Paleta.Sucesso);
  bd->SetIcone(icCheck);
  bd->SetDataSource(&Fonte);
  bd->SetCampoTexto("Situacao");
  bd->SetCampoCor("Cor");
  bd->SetCampoIcone("Icone");
  bd->SetCampoVisivel("Mostrar");
  EXPECT_EQ(bd->TextoEfetivo(), "Na fila");
  // The colour field holds a palette entry's name, and "Erro" resolves to Paleta.Erro.
  EXPECT_EQ(bd->CorEfetiva(), Paleta.Erro);
  EXPECT_EQ(bd->IconeEfetivo(), icRelogio);
  EXPECT_TRUE(bd->Aparece());
  const TBitmap32& b = Pintar();
  EXPECT_GT(Contar(b, bd->BoundsRect(), Paleta.Erro, 4), 100);
  GravarSeFalhou(b, "badge_dados");

  Ds.Next();  // empty text, an unknown colour and icon name, hidden by its field
  // Each effective value falls back on its own to the value set directly on the badge.
  EXPECT_EQ(bd->TextoEfetivo(), "sem dados");
  EXPECT_EQ(bd->CorEfetiva(), Paleta.Sucesso);
  EXPECT_EQ(bd->IconeEfetivo(), icCheck);
  EXPECT_FALSE(bd->Aparece());
  // A badge hidden by its data paints nothing, so not even the fallback colour appears within its
  // bounds.
  EXPECT_EQ(Contar(Pintar(), bd->BoundsRect(), Paleta.Sucesso, 4), 0) << "hidden by data";

  bd->SetCampoVisivel("NaoExiste");  // a missing field reads false, as the boolean words say
  EXPECT_FALSE(bd->Aparece());
  bd->SetCampoVisivel("Numero");  // a number: any value but 0 is true
  // On the second record Numero is 0, so the badge stays hidden; on the first record it is 4, and
  // the badge shows.
  EXPECT_FALSE(bd->Aparece());
  Ds.First();
  EXPECT_TRUE(bd->Aparece());
}

TEST_F(BadgeDados, SeguidorAcompanhaOBadgeAlinhadoADireita) {
  auto* bd = Novo<TBadgeC>(nullptr, {10, 10, 200, 32});
  bd->SetAlinhamento(acDireita);
  bd->SetTexto("Na fila");
  auto* antes = Novo<TBadgeC>(nullptr, {10, 40, 60, 62});
  antes->SetVaoAte(4);
  // antes follows bd and keeps its right edge 4 pixels to the left of where bd's capsule starts.
  antes->SetAte(bd);
  const TRetangulo r = bd->RetanguloDoBadge();
  // InicioDoConteudo is in parent coordinates: the control's Left of 10 plus the capsule's offset
  // inside it.
  EXPECT_EQ(bd->InicioDoConteudo(), 10 + r.Left);
  EXPECT_EQ(antes->Left() + antes->Width(), 10 + r.Left - 4);
  // A longer text moves the right-aligned capsule's left edge further left, and the follower must
  // move with it without any explicit call.
  bd->SetTexto("Na fila de espera");
  EXPECT_EQ(antes->Left() + antes->Width(), 10 + bd->RetanguloDoBadge().Left - 4) << "a text change re-aligns";
}

TEST_F(Badge, HoverEPressaoEscurecemSomenteLeituraNao) {
  auto* bd = Novo<TBadgeC>(nullptr, {10, 10, 130, 32});
  bd->SetTexto("Abrir");
  bd->SetCor(kCinza);
  // A touch margin of 3 makes the clickable area 3 pixels larger than the painted capsule on every
  // side.
  bd->SetMargemToque(3);
  bd->OnClick = [](TControle*) {};
  // Painting comes first so that RetanguloPintado holds the capsule before the touch area is
  // compared with it.
  Pintar();
  const TRetangulo toque = bd->AreaDeToque();
  EXPECT_EQ(toque, bd->RetanguloPintado().Inflado(3, 3));
  // Points are in control coordinates: one pixel inside the touch area's left edge counts as a
  // click, and two pixels past its right edge does not.
  EXPECT_TRUE(bd->ConsomeClique({toque.Left + 1, 11}));
  EXPECT_FALSE(bd->ConsomeClique({toque.Right + 2, 11})) << "outside the touch area";

  // Hover darkens the badge by blending 15 % black into its colour.
  const TCor escura = MisturarCores(kCinza, clBlack, 0.15);
  bd->Perform(mgMouseMove, 0, EmpacotarPonto({20, 11}));
  EXPECT_TRUE(bd->Sob());
  EXPECT_EQ(bd->CorEfetiva(), escura);
  const TRetangulo naTela = bd->RetanguloPintado().Deslocado(10, 10);
  EXPECT_GT(Contar(Pintar(), naTela, escura, 3), Area(naTela) / 2);
  bd->Perform(mgBotaoEsqBaixo, mkEsquerdo, EmpacotarPonto({20, 11}));
  EXPECT_TRUE(bd->Pressionado());
  bd->Perform(mgBotaoEsqCima, 0, EmpacotarPonto({20, 11}));
  EXPECT_FALSE(bd->Pressionado());

  // Read-only drops the hover state, paints in the disabled text colour and refuses clicks even
  // inside the capsule.
  bd->SetSomenteLeitura(true);
  bd->Perform(mgMouseMove, 0, EmpacotarPonto({22, 11}));
  EXPECT_FALSE(bd->Sob());
  EXPECT_EQ(bd->CorEfetiva(), Paleta.TextoDesabilitado);
  EXPECT_FALSE(bd->ConsomeClique({20, 11}));
}

TEST_F(Badge, EscalaUmEMeioMedidasEAlturaIdeal) {
  auto* bd = Novo<TBadgeC>(nullptr, {10, 10, 130, 32});
  bd->SetTexto("Na fila");
  bd->SetMargemToque(2);
  bd->SetRecuoLateral(8);
  bd->SetRaioCanto(6);
  const int fonte = bd->Fonte().Height();
  // Ideal height is the larger of 18 and the font's absolute height plus 8, plus 4 for the touch
  // margin of 2 at top and bottom; for example, a font height of -12 gives max(18, 20) + 4 = 24.
  EXPECT_EQ(bd->AlturaIdeal(), std::max(18, 8 + std::abs(fonte)) + 4);
  const int w1 = bd->LarguraIdeal();
  // ChangeScale(3, 2) multiplies each measure by 1.5: margin 2 becomes 3, side inset 8 becomes 12,
  // and corner radius 6 becomes 9.
  bd->ChangeScale(3, 2, true);
  EXPECT_EQ(bd->MargemToque(), 3);
  EXPECT_EQ(bd->RecuoLateral(), 12);
  EXPECT_EQ(bd->RaioCanto(), 9);
  EXPECT_EQ(bd->Fonte().Height(), MulDiv(fonte, 3, 2));
  // The ideal width grows by about 1.5, with 0.12 of slack because the text is measured again at
  // the new font size.
  EXPECT_NEAR(double(bd->LarguraIdeal()) / w1, 1.5, 0.12);
  // The control's height of 22 becomes 33.
  EXPECT_EQ(bd->Height(), 33);
  const TBitmap32& b = Pintar();
  // With no colour set, the badge paints in the accent colour.
  EXPECT_GT(Contar(b, bd->BoundsRect(), Paleta.Acento, 4), 200);
  GravarSeFalhou(b, "badge_escala");
}
