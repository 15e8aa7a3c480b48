/*
 * Checks the label control: colours per variant and state, font overrides, elision, and text,
 * colour and strike-through taken from data fields. It also covers the trailing detail text,
 * wrapping, letter spacing, followers placed after or before a label, rescaling, and a text that
 * tracks the component's name. Tests paint the shared form and count pixels near theme colours
 * inside the label's bounds, and they compare copies of earlier frames with Diferem where a change
 * must repaint. Data tests bind through a TFonteDados over a small TConjuntoDados and move the
 * current record with SetRecNo, First and Next. TextoEfetivo, CorEfetiva and DetalheEfetivo must
 * follow without further calls.
 */
#include "TesteControle.h"

#include <functional>

#include "controles/desenho/Pintura.h"
#include "controles/simples/Badge.h"
#include "controles/simples/Botao.h"
#include "controles/simples/Rotulo.h"
#include "plataforma/DataHora.h"

using namespace VardeonLocal;

class Rotulo : public TesteControle {};

TEST_F(Rotulo, TextoNovoRepintaEAjudaUsaCorMutedOuDesabilitada) {
  // In the help variant the glyphs should be near TextoMuted, and none of them near the normal
  // text colour.
  auto* l = Novo<TRotuloC>(nullptr, {10, 10, 300, 26});
  l->SetVariante(trAjuda);
  l->SetTexto("conferindo as versões publicadas");
  // A copy is kept because the later paint is compared against it.
  auto antes = Copia(Pintar());
  const TRetangulo area = l->BoundsRect();
  EXPECT_GT(Contar(*antes, area, Paleta.TextoMuted, 40), 10) << "help text is drawn in the muted colour";
  EXPECT_EQ(Contar(*antes, area, Paleta.Texto, 8), 0);

  l->SetTexto("Baixando 12% · 3,4 MB de 28,0 MB");
  const TBitmap32& depois = Repintar();
  EXPECT_TRUE(Diferem(*antes, depois, area)) << "a new text repaints";

  // A disabled label switches to TextoDesabilitado and drops the muted colour entirely.
  l->SetEnabled(false);
  const TBitmap32& desab = Pintar();
  EXPECT_GT(Contar(desab, area, Paleta.TextoDesabilitado, 20), 10);
  EXPECT_EQ(Contar(desab, area, Paleta.TextoMuted, 6), 0);
  GravarSeFalhou(desab, "rotulo_texto");
}

TEST_F(Rotulo, FonteTrocadaSobreviveAVarianteECorTextoVence) {
  auto* l = Novo<TRotuloC>(nullptr, {10, 10, 400, 34});
  l->SetVariante(trTitulo);
  // Setting a variant loads the theme's size for it, and the font still counts as untouched.
  EXPECT_EQ(l->FonteRotulo().Height(), AlturaDePontos(Paleta.TamanhoTitulo));
  EXPECT_FALSE(l->FonteRotuloTocada());
  // Any change to the font marks it as touched; from then on, switching variants away and back
  // keeps the changed height.
  l->FonteRotulo().SetHeight(-15);
  l->FonteRotulo().SetStyle(fsNegrito);
  l->FonteRotulo().SetColor(Rgb(0x1B, 0x1F, 0x24));
  l->SetVariante(trAjuda);
  l->SetVariante(trTitulo);
  EXPECT_TRUE(l->FonteRotuloTocada());
  EXPECT_EQ(l->FonteRotulo().Height(), -15) << "a changed font is kept when the variant is set again";

  l->SetTexto("Procurando atualizações…");
  EXPECT_GT(Contar(Pintar(), l->BoundsRect(), Paleta.Texto, 30), 20);
  // A CorTexto colour takes precedence over the colour set on the font.
  l->SetCorTexto(Paleta.Erro);
  const TBitmap32& b = Pintar();
  EXPECT_GT(Contar(b, l->BoundsRect(), Paleta.Erro, 30), 20) << "CorTexto wins over the font's colour";
  l->SetCorTexto(clDefault);
  EXPECT_EQ(Contar(Pintar(), l->BoundsRect(), Paleta.Erro, 30), 0) << "clDefault returns to the default colour";
  GravarSeFalhou(Pintar(), "rotulo_fonte");
}

TEST_F(Rotulo, TextoLongoEhElididoDentroDoControle) {
  // The label spans x 10..70, far too narrow for the text, which is elided instead of drawn past x
  // 70.
  auto* l = Novo<TRotuloC>(nullptr, {10, 10, 70, 28});
  l->SetTexto("um texto bem mais comprido do que cabe no rótulo");
  const TBitmap32& b = Pintar();
  EXPECT_GT(Contar(b, l->BoundsRect(), Paleta.Texto, 40), 5);
  EXPECT_TRUE(Todos(b, {70, 0, 600, 40}, kFundoForm)) << "nothing is drawn beyond the label";
  // Turning AutoLargura on widens the control to fit its text.
  l->SetAutoLargura(true);
  EXPECT_GT(l->Width(), 70) << "AutoLargura fits the width to the text";
  GravarSeFalhou(b, "rotulo_elidido");
}

// ============================================================================================
// Data fields
// ============================================================================================
class RotuloDados : public TesteControle {
protected:
  void SetUp() override {
    TesteControle::SetUp();
    Ds.AdicionarCampo("Preco", ftFloat);
    Ds.AdicionarCampo("Nome", ftString);
    Ds.AdicionarCampo("Cor", ftString);
    Ds.AdicionarCampo("Esgotado", ftString);
    Ds.AdicionarCampo("Bits", ftString);
    Ds.Open();
    // Record 1 has a number, a name, a theme role name as its colour, S for strike-through and a
    // detail text.
    Ds.AdicionarRegistro(
        {1234.5, std::string("Pastel"), std::string("Erro"), std::string("S"), std::string("64 bits")});
    // Record 2 has a null number, an empty name, an unknown colour text, N and a null detail.
    Ds.AdicionarRegistro(
        {std::monostate{}, std::string(""), std::string("banana"), std::string("N"), std::monostate{}});
    Ds.First();
  }
  TConjuntoDados Ds;
  TFonteDados Fonte{&Ds};
};

TEST_F(RotuloDados, TextoEfetivoFormataOuCaiNoTextoEstatico) {
  auto* l = Novo<TRotuloC>(nullptr, {10, 10, 300, 28});
  l->SetTexto("sem preço");
  l->SetPrefixo("R$ ");
  // A numeric pattern with thousands grouping and two decimals.
  l->SetFormato("#,##0.00");
  l->SetDataSource(&Fonte);
  struct {
    const char* Campo;
    int Registro;
    const char* Esperado;
  } casos[] = {
      {"Preco", 1, "R$ 1.234,50"},    // number with its pattern and the Brazilian separators
      {"Preco", 2, "sem preço"},      // null: the static text, without the prefix
      {"Nome", 1, "R$ Pastel"},       // not a number: the pattern does not apply
      {"Nome", 2, "sem preço"},       // an empty value is no value
      {"NaoExiste", 1, "sem preço"},  // missing field
  };
  for (const auto& caso : casos) {
    // The field is set first and the record second, so each case reads the named field on the
    // named record.
    l->SetCampoTexto(caso.Campo);
    Ds.SetRecNo(caso.Registro);
    EXPECT_EQ(l->TextoEfetivo(), caso.Esperado) << caso.Campo << " #" << caso.Registro;
  }
}

TEST_F(RotuloDados, CorERiscadoDosCamposComQueda) {
  auto* l = Novo<TRotuloC>(nullptr, {10, 10, 300, 28});
  l->SetTexto("Pastel de carne");
  // CorTexto is the fallback when the colour field does not name a known colour.
  l->SetCorTexto(Paleta.Sucesso);
  l->SetDataSource(&Fonte);
  l->SetCampoCor("Cor");
  l->SetCampoRiscado("Esgotado");
  // The field holds Erro, which resolves to the theme's error colour, and S in Esgotado turns on
  // strike-through in the drawing font.
  EXPECT_EQ(l->CorEfetiva(), Paleta.Erro) << "a role name from data";
  TFonte f;
  l->FonteDeDesenho(f);
  EXPECT_TRUE(f.Style() & fsRiscado);
  const auto riscado = Copia(Pintar());
  EXPECT_GT(Contar(*riscado, l->BoundsRect(), Paleta.Erro, 30), 20);

  // On record 2, banana names no colour, and N turns strike-through off.
  Ds.Next();
  EXPECT_EQ(l->CorEfetiva(), Paleta.Sucesso) << "an unknown colour text falls back to CorTexto";
  l->FonteDeDesenho(f);
  EXPECT_FALSE(f.Style() & fsRiscado);
  // Back on record 1, unbinding the strike field must change the painted pixels, which shows the
  // line was drawn.
  Ds.First();
  l->SetCampoRiscado("");
  EXPECT_TRUE(Diferem(*riscado, Pintar(), l->BoundsRect())) << "the strike-through line is drawn";
  GravarSeFalhou(*riscado, "rotulo_cor_campo");
}

TEST_F(RotuloDados, MudarOCampoDaCorRepintaPelaAssinatura) {
  auto* l = Novo<TRotuloC>(nullptr, {10, 10, 300, 28});
  l->SetDataSource(&Fonte);
  l->SetCampoTexto("Nome");
  l->SetCampoCor("Cor");
  EXPECT_GT(Contar(Pintar(), l->BoundsRect(), Paleta.Erro, 30), 20);
  // Only the colour field is edited; the text field still holds Pastel, yet the label must repaint
  // in the new colour.
  Ds.Edit();
  Ds.FindField("Cor")->SetValor(std::string("Sucesso"));
  Ds.Post();
  EXPECT_GT(Contar(Repintar(), l->BoundsRect(), Paleta.Sucesso, 30), 20) << "only the colour field changed";
}

// ============================================================================================
// Detail, wrapping, spacing
// ============================================================================================
TEST_F(RotuloDados, DetalheNuncaEhElididoEOTextoPrincipalCede) {
  // A 120-pixel help label whose main text is too long; its detail comes from the Bits field, in
  // the error colour.
  auto* l = Novo<TRotuloC>(nullptr, {10, 10, 130, 28});
  l->SetVariante(trAjuda);
  l->SetTexto("Orbanta Escritorio versão 857 de produção");
  l->SetCorDetalhe(Paleta.Erro);
  l->SetDataSource(&Fonte);
  l->SetCampoDetalhe("Bits");
  EXPECT_EQ(l->DetalheEfetivo(), "64 bits");
  const TBitmap32& b = Pintar();
  // The detail follows the elided main text, whole, and ends inside the label.
  const int larguraDetalhe = [&] {
    TCanvas& c = CanvasDeMedida();
    l->FonteDoDetalhe(c.Font());
    return LarguraTexto(c, "64 bits");
  }();
  EXPECT_GT(Contar(b, {140 - larguraDetalhe - 16, 10, 140, 28}, Paleta.Erro, 40), 8);
  // The left part, x 10..60, holds the elided main text in the muted colour and none of the detail
  // colour.
  EXPECT_EQ(Contar(b, {10, 10, 60, 28}, Paleta.Erro, 40), 0);
  EXPECT_GT(Contar(b, {10, 10, 60, 28}, Paleta.TextoMuted, 40), 8);
  EXPECT_TRUE(Todos(b, {141, 0, 600, 40}, kFundoForm)) << "nothing beyond the label";

  Ds.Next();  // a null detail field falls back to Detalhe, here empty
  EXPECT_EQ(l->DetalheEfetivo(), "");
  GravarSeFalhou(b, "rotulo_detalhe");
}

// An emoji in either text of a label with a detail comes out in colour, in that text's place; the
// grey theme colours never pass for colour.
TEST_F(Rotulo, EmojiNoTextoOuNoDetalheSaiColorido) {
  const std::string emoji = "\xF0\x9F\x98\x80";
  struct TCaso {
    const char* Nome;
    std::string Texto, Detalhe;
    bool NoDetalhe;
  };
  const TCaso casos[] = {
      {"emoji no detalhe", "Versão 857", "pronto " + emoji, true},
      {"emoji no texto", "Versão " + emoji, "64 bits", false},
  };
  // A pixel counts as coloured when red or green differs from blue by more than 60; a grey with
  // equal channels scores 0.
  const auto colorido = [](std::uint32_t AP) {
    const TCor c = CorDePixel(AP);
    return std::abs(CorR(c) - CorB(c)) > 60 || std::abs(CorG(c) - CorB(c)) > 60;
  };
  for (const TCaso& caso : casos) {
    SCOPED_TRACE(caso.Nome);
    auto* l = Novo<TRotuloC>(nullptr, {10, 10, 300, 30});
    l->SetVariante(trAjuda);
    l->SetTexto(caso.Texto);
    l->SetDetalhe(caso.Detalhe);
    // The main text's end is measured with the same drawing font, starting from the label's left
    // edge at x 10.
    TCanvas& c = CanvasDeMedida();
    l->FonteDeDesenho(c.Font());
    const int fimDoTexto = 10 + LarguraTexto(c, caso.Texto);
    const TBitmap32& b = Pintar();
    // Tinta returns the bounding box of the pixels the predicate accepts.
    const TRetangulo tinta = Tinta(b, l->BoundsRect(), colorido);
    ASSERT_FALSE(tinta.Vazio()) << "the emoji is drawn in colour";
    // At least 40 square pixels are required, so the ink is a glyph and not a few stray pixels.
    EXPECT_GE(tinta.Width() * tinta.Height(), 40);
    // An emoji in the detail must start at or after the main text's end; one in the main text must
    // end by it, with one pixel of slack.
    if (caso.NoDetalhe)
      EXPECT_GE(tinta.Left, fimDoTexto) << "after the main text";
    else
      EXPECT_LE(tinta.Right, fimDoTexto + 1) << "inside the main text";
    GravarSeFalhou(b, "rotulo_emoji");
    // The label is freed so the next case's label does not overlap this one.
    l->Liberar();
  }
}

// A detail wider than the room left for it stays one line, cut at the label's edge: it is neither
// wrapped under itself nor elided.
TEST_F(Rotulo, DetalheSemEspacoFicaNumaLinhaCortadoNaBorda) {
  // The label spans x 10..70, which is 60 pixels, and is 40 tall, so a wrapped detail would have
  // room below.
  auto* l = Novo<TRotuloC>(nullptr, {10, 10, 70, 50});
  l->SetVariante(trAjuda);
  l->SetTexto("Versão 857");
  l->SetDetalhe("64 bits instalado");
  l->SetCorDetalhe(Paleta.Erro);
  TCanvas& c = CanvasDeMedida();
  l->FonteDoDetalhe(c.Font());
  // The height of one line in the detail font, the most height the detail's ink may take.
  const int linha = AlturaDaLinha(c);
  ASSERT_GT(LarguraTexto(c, "64 bits instalado"), 60) << "the detail alone is wider than the label (60)";
  const TBitmap32& b = Pintar();
  // Ink is searched over the whole form, so a detail that wrapped or overflowed would be found.
  const TRetangulo tinta = Tinta(b, {0, 0, 600, 200}, [](std::uint32_t AP) { return Perto(AP, Paleta.Erro, 40); });
  ASSERT_FALSE(tinta.Vazio());
  EXPECT_LE(tinta.Height(), linha) << "one line of detail";
  // The ink must reach within 2 pixels of the right edge at x 70 without passing it.
  EXPECT_GE(tinta.Right, 68) << "it runs to the label's edge";
  EXPECT_LE(tinta.Right, 70) << "and no further";
  GravarSeFalhou(b, "rotulo_detalhe_cortado");
}

TEST_F(Rotulo, QuebraDeLinhaRespeitaMaximoLinhas) {
  // A 110 by 100 label aligned to the top, so the line bands can be predicted from y 10.
  auto* l = Novo<TRotuloC>(nullptr, {10, 10, 120, 110});
  l->SetVariante(trAjuda);
  l->SetAlinhamentoVertical(tlTop);
  l->SetTexto("conferindo as versões publicadas para todos os programas desta pasta");
  // The height of the text as a single line, measured before wrapping is turned on.
  const int umaLinha = l->AlturaDoTexto();
  l->SetQuebrarLinha(true);
  const int varias = l->AlturaDoTexto();
  // Once wrapped, the text needs at least three lines, with 2 pixels of slack for rounding.
  EXPECT_GE(varias, 3 * umaLinha - 2);
  const TBitmap32& b = Pintar();
  // The band from 10 plus two lines to 10 plus three lines is the third line.
  EXPECT_GT(Contar(b, {10, 10 + 2 * umaLinha, 130, 10 + 3 * umaLinha}, Paleta.TextoMuted, 40), 5)
      << "the third line is drawn";
  // Limiting the label to two lines leaves two entries in LinhasDoTexto and no ink below the
  // second line.
  l->SetMaximoLinhas(2);
  EXPECT_EQ(l->LinhasDoTexto().size(), 2u);
  EXPECT_LE(l->AlturaDoTexto(), 2 * umaLinha + 2);
  const TBitmap32& b2 = Pintar();
  EXPECT_EQ(Contar(b2, {10, 10 + 2 * umaLinha + 2, 130, 120}, Paleta.TextoMuted, 40), 0) << "no third line";
  // A negative limit leaves the earlier 2 in place.
  l->SetMaximoLinhas(-1);
  EXPECT_EQ(l->MaximoLinhas(), 2) << "negative limits are ignored";
  GravarSeFalhou(b2, "rotulo_quebra");
}

TEST_F(Rotulo, EspacoLetrasAlargaPorCaractere) {
  auto* l = Novo<TRotuloC>(nullptr, {10, 10, 400, 28});
  l->SetTexto("Versão");
  // The width without spacing, the baseline for the next check.
  const int normal = l->LarguraDoTexto();
  l->SetEspacoLetras(3);
  // Versão has six characters but seven bytes in UTF-8, because ã takes two; the spacing is added
  // per character, 6 × 3 = 18.
  EXPECT_EQ(l->LarguraDoTexto(), normal + 6 * 3) << "six characters, not seven bytes";
  const auto espacado = Copia(Pintar());
  l->SetEspacoLetras(0);
  EXPECT_TRUE(Diferem(*espacado, Pintar(), l->BoundsRect()));
  // A negative spacing leaves 0.
  l->SetEspacoLetras(-2);
  EXPECT_EQ(l->EspacoLetras(), 0);
}

// ============================================================================================
// Content span and followers
// ============================================================================================
TEST_F(Rotulo, AutoLarguraEmpurraOSeguidorEAlinhadoADireitaLimitaOAte) {
  auto* l = Novo<TRotuloC>(nullptr, {10, 10, 60, 28});
  // With AutoLargura the label's width follows its text.
  l->SetAutoLargura(true);
  l->SetTexto("Pastel");
  auto* seguidor = Novo<TRotuloC>(nullptr, {300, 10, 360, 28});
  seguidor->SetTexto("novo");
  seguidor->SetVaoApos(8);
  // SetApos places the follower at the leader's right edge plus VaoApos, and keeps it there when
  // the leader grows.
  seguidor->SetApos(l);
  const int antes = seguidor->Left();
  EXPECT_EQ(antes, l->Left() + l->Width() + 8);
  l->SetTexto("Pastel de carne com queijo");
  EXPECT_GT(seguidor->Left(), antes) << "a longer text pushes the follower right";
  EXPECT_EQ(seguidor->Left(), l->Left() + l->Width() + 8);

  // A right-aligned label over x 100..400, whose content is the text's width ending at 400.
  auto* direita = Novo<TRotuloC>(nullptr, {100, 50, 400, 68});
  direita->SetAlinhamento(taRightJustify);
  direita->SetTexto("R$ 12,50");
  const int w = direita->LarguraDoTexto();
  EXPECT_EQ(direita->InicioDoConteudo(), 400 - w);
  EXPECT_EQ(direita->FimDoConteudo(), 400);
  auto* antesDoPreco = Novo<TRotuloC>(nullptr, {10, 50, 60, 68});
  antesDoPreco->SetVaoAte(6);
  // SetAte moves this label's right edge to 6 pixels before the price's content starts, not before
  // the price's left edge at 100.
  antesDoPreco->SetAte(direita);
  EXPECT_EQ(antesDoPreco->Left() + antesDoPreco->Width(), 400 - w - 6);

  // With an empty text, the content span comes out as start 400 and end 100.
  direita->SetTexto("");
  EXPECT_EQ(direita->FimDoConteudo(), 100) << "no content: an empty span at the left";
  EXPECT_EQ(direita->InicioDoConteudo(), 400);
}

// ============================================================================================
// Scale
// ============================================================================================
TEST_F(Rotulo, EscalaUmEMeioAumentaFonteEMedidas) {
  auto* l = Novo<TRotuloC>(nullptr, {10, 10, 300, 28});
  l->SetVariante(trAjuda);
  l->SetTexto("conferindo");
  // Gap, spacing and detail height are set so each one can be checked after scaling.
  l->SetVaoDetalhe(4);
  l->SetEspacoLetras(2);
  l->SetAlturaDetalhe(10);
  // Help text is 8 points, stored as a negative pixel height at 96 pixels per inch.
  EXPECT_EQ(l->FonteRotulo().Height(), -MulDiv(8, 96, 72)) << "8 points";
  const int w1 = l->LarguraDoTexto();
  // Scaling by 3/2 scales the font height, turns 4, 2 and 10 into 6, 3 and 15, and turns the width
  // of 290 into 435.
  l->ChangeScale(3, 2, true);
  EXPECT_EQ(l->FonteRotulo().Height(), MulDiv(-MulDiv(8, 96, 72), 3, 2));
  EXPECT_EQ(l->VaoDetalhe(), 6);
  EXPECT_EQ(l->EspacoLetras(), 3);
  EXPECT_EQ(l->AlturaDetalhe(), 15);
  // Scaling does not mark the font as touched.
  EXPECT_FALSE(l->FonteRotuloTocada()) << "the variant's font still follows the theme";
  const int w15 = l->LarguraDoTexto();
  // The measured text grows by about 1.5; the 0.15 tolerance allows for rounded font sizes.
  EXPECT_NEAR(double(w15) / w1, 1.5, 0.15);
  EXPECT_EQ(l->Width(), 435);
  const TBitmap32& b = Pintar();
  EXPECT_GT(Contar(b, l->BoundsRect(), Paleta.TextoMuted, 40), 20);
  GravarSeFalhou(b, "rotulo_escala");
}

TEST_F(Rotulo, CampoDataHoraComFormatoEPrefixo) {
  // A data set local to this test, with one date-time column, one float column and three records.
  TConjuntoDados ds;
  ds.AdicionarCampo("Quando", ftDateTime);
  ds.AdicionarCampo("Valor", ftFloat);
  ds.Open();
  ds.AdicionarRegistro({DataHoraDe(2026, 12, 13, 8, 40).value(), 2.5});
  // Record 2 holds text in the date column, and record 3 holds a null.
  ds.AdicionarRegistro({std::string("ontem"), 3.0});
  ds.AdicionarRegistro({std::monostate{}, 4.0});
  ds.First();
  TFonteDados fonte(&ds);
  auto* l = Novo<TRotuloC>(nullptr, {10, 10, 300, 28});
  l->SetTexto("sem data");
  l->SetPrefixo("às ");
  l->SetDataSource(&fonte);
  l->SetCampoTexto("Quando");
  // Without a pattern, the date comes out in the field's own year-month-day text.
  EXPECT_EQ(l->TextoEfetivo(), "às 2026-12-13 08:40:00") << "no pattern: the field's own text";
  // Here dd, mm and yyyy are day, month and year, and hh:nn is hours and minutes, as the hh:nn
  // case below confirms.
  l->SetFormato("dd/mm/yyyy hh:nn");
  struct {
    int Registro;
    const char* Esperado;
  } casos[] = {
      {1, "às 13/12/2026 08:40"},  // the date pattern
      {2, "às ontem"},             // a text that is no date: the text itself
      {3, "sem data"},             // null: the static text, without the prefix
  };
  for (const auto& k : casos) {
    ds.SetRecNo(k.Registro);
    EXPECT_EQ(l->TextoEfetivo(), k.Esperado) << "#" << k.Registro;
  }
  l->SetCampoTexto("Valor");
  l->SetFormato("0.00");
  ds.First();
  // A float field formatted with 0.00 uses a comma for the decimal.
  EXPECT_EQ(l->TextoEfetivo(), "às 2,50") << "a number field keeps the number pattern";

  // A new date on the current record repaints the label.
  l->SetCampoTexto("Quando");
  l->SetFormato("hh:nn");
  auto antes = Copia(Pintar());
  ASSERT_TRUE(ds.Edit());
  ds.FindField("Quando")->SetValor(DataHoraDe(2026, 12, 13, 19, 5).value());
  ds.Post();
  EXPECT_EQ(l->TextoEfetivo(), "às 19:05");
  EXPECT_TRUE(Diferem(*antes, Repintar(), l->BoundsRect()));
}

TEST(RotuloBadgeBotao, TextoIgualAoNomeSegueORenomear) {
  // Label, badge and button go through the same steps, using their text getters and setters.
  TRotuloC rotulo(nullptr);
  TBadgeC badge(nullptr);
  TBotaoC botao(nullptr);
  struct Caso {
    TComponente* C;
    std::function<std::string()> Texto;
    std::function<void(const std::string&)> SetTexto;
  } casos[] = {
      {&rotulo, [&] { return rotulo.Texto(); }, [&](const std::string& AT) { rotulo.SetTexto(AT); }},
      {&badge, [&] { return badge.Texto(); }, [&](const std::string& AT) { badge.SetTexto(AT); }},
      {&botao, [&] { return botao.Texto(); }, [&](const std::string& AT) { botao.SetTexto(AT); }},
  };
  for (Caso& k : casos) {
    const std::string classe = k.C->NomeDaClasse();
    k.C->SetName("Controle1");
    // A new component's empty text equals its empty old name, so the first SetName copies the name
    // into the text.
    EXPECT_EQ(k.Texto(), "Controle1") << classe << ": the empty text was the empty old name";
    k.C->SetName("lblPreco");
    EXPECT_EQ(k.Texto(), "lblPreco") << classe;
    // Once the text is set to something else, renaming no longer touches it.
    k.SetTexto("Preço");
    k.C->SetName("lblValor");
    EXPECT_EQ(k.Texto(), "Preço") << classe << ": a text of its own stays";
  }

  // Names given while the owner is being loaded leave the texts alone.
  TComponente dono(nullptr);
  // While the owner is loading, SetName leaves the text empty. After Carregar the text is still
  // not the old name, so a later rename does not copy into it either.
  dono.IniciarCarga();
  auto* r = TComponente::Criar<TRotuloC>(&dono);
  r->SetName("lblTitulo");
  EXPECT_EQ(r->Texto(), "");
  dono.Carregar();
  r->SetName("lblOutro");
  EXPECT_EQ(r->Texto(), "") << "the text is not the old name";
}
