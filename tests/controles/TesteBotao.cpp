/*
 * Tests the button control TBotaoC through its painted pixels and its style and layout helpers.
 * Each test creates buttons with Novo on the fixture's form, paints with Pintar and checks
 * colours, glyph boxes and rectangles. The fixture colours the form with the accent colour, and
 * tests that need a neutral host set it back to white. Caixa finds where a glyph was drawn by
 * taking the bounds of the pixels near a colour; the window-button test uses it to measure the
 * minus sign and its one-pixel shift when pressed. Other tests cover the style colour table,
 * shadow and touch margins, counters and keycaps, toggle groups, data fields, scaling, icon-list
 * glyphs and a button on a rounded card.
 */
#include "TesteControle.h"
#include "controles/desenho/Pintura.h"
#include "controles/desenho/Tema.h"
#include "controles/lista/ListaDeCardsAncestral.h"
#include "controles/simples/Botao.h"
#include "plataforma/dados/ConjuntoDados.h"

using namespace VardeonLocal;

namespace {

// Fill expected under the mouse for the subtle-on-accent style; none of it may appear while the
// button is at rest.
constexpr TCor kQuadradoHover = Rgb(0x33, 0x49, 0x6B);

// The box of the pixels close to a colour in a region: where a glyph was drawn.
TRetangulo Caixa(const TBitmap32& AB, TRetangulo AR, TCor ACor, int ATol = 40) {
  // The box starts inverted, with left at the region's right and top at its bottom, so the first
  // matching pixel sets every edge; if nothing matches, it stays inverted.
  TRetangulo caixa{AR.Right, AR.Bottom, AR.Left, AR.Top};
  for (int y = AR.Top; y < AR.Bottom; ++y)
    for (int x = AR.Left; x < AR.Right; ++x)
      if (Perto(AB.Pixel(x, y), ACor, ATol)) {
        // Right and Bottom are one past the last matching pixel, so Width and Height count pixels.
        caixa.Left = std::min(caixa.Left, x), caixa.Right = std::max(caixa.Right, x + 1);
        caixa.Top = std::min(caixa.Top, y), caixa.Bottom = std::max(caixa.Bottom, y + 1);
      }
  return caixa;
}

class Botao : public TesteControle {
protected:
  void SetUp() override {
    TesteControle::SetUp();
    Form.SetColor(Paleta.Acento);  // as on the toolbar
  }
  // The toolbar's minimise button at the form's scale (1000 = 1.0).
  TBotaoC* Minimizar(int ALado) {
    // The button is placed at (20, 20) with side ALado, which the caller has already scaled.
    auto* b = Novo<TBotaoC>(nullptr, TRetangulo::DeTamanho(20, 20, ALado, ALado));
    b->SetEstilo(ebSutilSobreAcento);
    b->SetIcone(icMenos);
    b->SetEscalaIcone(1.2);
    return b;
  }
};

TEST_F(Botao, BotaoDeJanelaEmRepousoSobOMouseEPressionadoEmEscala1E15) {
  // Runs at scale 1.0 and at 1.5; the side of 26 becomes 26 × 1500 / 1000 = 39.
  for (const int milesimos : {1000, 1500}) {
    SCOPED_TRACE(milesimos);
    const int lado = 26 * milesimos / 1000;
    TBotaoC* b = Minimizar(lado);
    // The button is given its scale in thousandths.
    b->Perform(CM_DEFINIRFATOR, milesimos);
    const TRetangulo r = b->BoundsRect();
    // The window factor is changed only while the icon box and stroke are measured, and is
    // restored before anything is painted.
    const double anterior = TrocarFatorJanela(nullptr, milesimos / 1000.0);
    const double caixaIcone = LadoDoQuadro(1.2);  // 16.8 at 1.0
    const double traco = TracoAutomatico(icMenos, caixaIcone);
    RestaurarFatorJanela(anterior);

    const auto repouso = Copia(Pintar());
    EXPECT_EQ(Contar(*repouso, r, kQuadradoHover, 4), 0) << "no square at rest";
    const TRetangulo sinal = Caixa(*repouso, r, clWhite);
    ASSERT_FALSE(sinal.Vazio()) << "the white minus sign";
    // The sign spans 14 of the 24 grid units of its box, plus the round caps.
    EXPECT_NEAR(sinal.Width(), (14 + traco) * caixaIcone / 24, 2.5);
    // The stroke may be at most 5 pixels high at 1.0 and at most 7 at 1.5.
    EXPECT_LE(sinal.Height(), 4 * milesimos / 1000 + 1) << "a thin horizontal stroke";

    // Mouse input goes through the form with increasing timestamps of 1000, 1100, 1150 and 1200.
    Form.EntradaMouse(TFormulario::tmMover, mbLeft, {r.Left + lado / 2, r.Top + lado / 2}, 0, 1000);
    const auto hover = Copia(Pintar());
    EXPECT_GT(Contar(*hover, r, kQuadradoHover, 4), Area(r) * 8 / 10) << "the lighter square under the mouse";
    // The corner pixel still shows the accent host because the square's corner is rounded.
    EXPECT_TRUE(Perto(hover->Pixel(r.Left, r.Top), Paleta.Acento, 30)) << "rounded corner (radius 5)";

    Form.EntradaMouse(TFormulario::tmBaixo, mbLeft, {r.Left + lado / 2, r.Top + lado / 2}, mkEsquerdo, 1100);
    const TBitmap32& pressionado = Pintar();
    EXPECT_GT(Contar(pressionado, r, MisturarCores(kQuadradoHover, clBlack, 0.15), 3), Area(r) * 7 / 10)
        << "15 % darker while pressed";
    const TRetangulo afundado = Caixa(pressionado, r, clWhite);
    // While pressed, the sign's box moves one pixel right and one pixel down.
    EXPECT_EQ(afundado.Left, sinal.Left + 1);
    EXPECT_EQ(afundado.Top, sinal.Top + 1) << "the sign sinks one pixel";
    Form.EntradaMouse(TFormulario::tmCima, mbLeft, {r.Left + lado / 2, r.Top + lado / 2}, 0, 1150);
    GravarSeFalhou(pressionado, "botao_janela_" + std::to_string(milesimos));
    // Liberar is called and the mouse moves to a far corner, so the next scale starts with no
    // hover left over.
    b->Liberar();
    Form.EntradaMouse(TFormulario::tmMover, mbLeft, {590, 190}, 0, 1200);
  }
}

TEST_F(Botao, EstilosPintamAsCoresDaTabelaEmCadaEstado) {
  Form.SetColor(clWhite);
  struct Caso {
    TEstiloBotaoC Estilo;
    // Visual state: 0 rest, 1 hover, 2 pressed, 3 disabled.
    int Estado;
    TCor Fundo;
  } casos[] = {
      {ebPrimario, 0, Paleta.Acento},
      {ebPrimario, 1, MisturarCores(Paleta.Acento, clBlack, 0.1)},
      {ebPrimario, 3, Paleta.DesabilitadoFundo},
      {ebSecundario, 0, Paleta.Superficie},
      {ebSecundario, 1, Paleta.SuperficieArea},
      {ebPerigo, 2, MisturarCores(Paleta.ErroFundo, Paleta.ErroBorda, 0.4)},
      {ebSobreAcento, 0, Paleta.Acento},
      {ebSutil, 1, Paleta.SuperficieArea},
  };
  for (const Caso& k : casos) {
    const TCoresBotaoC cores = CoresDoEstilo(k.Estilo, k.Estado, clDefault);
    EXPECT_EQ(cores.Fundo, k.Fundo) << k.Estilo << "/" << k.Estado;
  }
  // A custom fill darkens by 6 % under the mouse and borders 12 % darker; disabled ignores it.
  TMolduraBotaoC m;
  m.CorFundo = Rgb(0x20, 0x80, 0x40);
  // A custom fill is not taken from the style table; it is darkened by blending with black, 6 %
  // for hover and 12 % for the border.
  EXPECT_EQ(CoresDaMoldura(m, 1).Fundo, MisturarCores(m.CorFundo, clBlack, 0.06));
  EXPECT_EQ(CoresDaMoldura(m, 0).Borda, MisturarCores(m.CorFundo, clBlack, 0.12));
  EXPECT_EQ(CoresDaMoldura(m, 3).Fundo, Paleta.DesabilitadoFundo);

  auto* b = Novo<TBotaoC>(nullptr, {10, 10, 130, 44});
  b->SetTexto("Salvar");
  b->SetEstilo(ebPrimario);
  const TBitmap32& img = Pintar();
  EXPECT_TRUE(Perto(img.Pixel(14, 27), Paleta.Acento, 2)) << "fill";
  EXPECT_GT(Contar(img, {40, 14, 100, 40}, Paleta.SobreAcento, 60), 20) << "white caption";
  // The band above the button, rows 0 to 8, must stay the white form colour.
  EXPECT_TRUE(Todos(img, {0, 0, 130, 9}, clWhite, 0)) << "nothing outside the button";
  GravarSeFalhou(img, "botao_primario");
}

TEST_F(Botao, ElevacaoEMargemToqueAlargamEDeixamAMargemTransparente) {
  Form.SetColor(clWhite);
  auto* b = Novo<TBotaoC>(nullptr, {10, 10, 110, 50});
  b->SetTexto("Confirmar");
  b->SetAutoLargura(true);
  const int largura = b->Width();
  // Auto width equals the content width measured on the measuring canvas at the button's height.
  EXPECT_EQ(largura, LarguraDoConteudo(CanvasDeMedida(), b->Conteudo(), b->Height()));
  b->SetElevacao(2);
  b->SetMargemToque(4);
  EXPECT_EQ(b->Width(), largura + 18) << "2 × 5 of shadow room and 2 × 4 of touch margin";
  // AreaDesenhada is in control coordinates and is inset 4 from each edge for the touch margin;
  // the height of 40 gives a bottom of 36.
  EXPECT_EQ(b->AreaDesenhada(), (TRetangulo{4, 4, b->Width() - 4, 36}));
  b->SetElevacao(0);
  // With no elevation and a red host colour, red shows only in the painted area's cut corner,
  // while the touch margin stays unpainted.
  b->SetCorFundoHospedeiro(clRed);
  const TBitmap32& img = Pintar();
  EXPECT_TRUE(Todos(img, {10, 10, 10 + b->Width(), 14}, clWhite, 0)) << "the touch margin shows what is behind";
  EXPECT_TRUE(Todos(img, {10, 14, 14, 50}, clWhite, 0));
  EXPECT_TRUE(Perto(img.Pixel(14, 14), clRed, 40)) << "the host colour fills the painted area's corner";
  GravarSeFalhou(img, "botao_margem");
}

TEST_F(Botao, ContadorSubtextoETeclas) {
  Form.SetColor(clWhite);
  // TeclasDoAtalho splits at '+', keeps a trailing '+' as a key of its own and trims the spaces
  // around each part.
  EXPECT_EQ(TeclasDoAtalho("Ctrl+Shift+S"), (std::vector<std::string>{"Ctrl", "Shift", "S"}));
  EXPECT_EQ(TeclasDoAtalho("Ctrl++"), (std::vector<std::string>{"Ctrl", "+"}));
  EXPECT_EQ(TeclasDoAtalho("Alt + F4"), (std::vector<std::string>{"Alt", "F4"}));

  auto* b = Novo<TBotaoC>(nullptr, {10, 10, 250, 60});
  b->SetTexto("Pedidos");
  b->SetSubtexto("hoje");
  b->SetContador("12");
  b->SetCorContador(Rgb(0xFF, 0xD0, 0x40));  // light: dark text on it
  b->SetAtalho("Ctrl+P");
  const TBitmap32& img = Pintar();
  EXPECT_GT(Contar(img, {10, 10, 250, 60}, Rgb(0xFF, 0xD0, 0x40), 4), 150) << "the counter's capsule";
  EXPECT_GT(Contar(img, {10, 10, 250, 60}, Paleta.SuperficieArea, 2), 100) << "keycaps on a light fill";
  // A luma above 150 marks the counter colour as light, so it gets dark text; the second sample
  // stays below that threshold.
  EXPECT_GT(LumaDe(Rgb(0xFF, 0xD0, 0x40)), 150);
  EXPECT_LT(LumaDe(Rgb(0x15, 0x65, 0xC0)), 150);
  GravarSeFalhou(img, "botao_contador");
}

TEST_F(Botao, GrupoDeAlternanciaLiberaOsOutrosDoMesmoPai) {
  auto* a = Novo<TBotaoC>(nullptr, {10, 10, 60, 40});
  auto* b = Novo<TBotaoC>(nullptr, {70, 10, 120, 40});
  auto* c = Novo<TBotaoC>(nullptr, {130, 10, 180, 40});
  a->SetDown(true);
  EXPECT_FALSE(a->Down()) << "Down only in a group";
  for (auto* x : {a, b}) x->SetGroupIndex(1);
  c->SetGroupIndex(2);
  a->SetDown(true);
  c->SetDown(true);
  b->SetDown(true);
  EXPECT_FALSE(a->Down());
  EXPECT_TRUE(b->Down());
  EXPECT_TRUE(c->Down()) << "another group is left alone";
  // A down button takes the pressed look (2) unless it has a marked style, which turns it back to
  // 0.
  EXPECT_EQ(b->EstadoVisual(), 2) << "down without a marked style paints pressed";
  b->SetEstiloMarcado(ebPrimario);
  EXPECT_EQ(b->EstadoVisual(), 0);
  b->SetGroupIndex(0);
  // Leaving the group releases the button, since Down is only kept inside a group.
  EXPECT_FALSE(b->Down());
}

TEST_F(Botao, CamposDeDadosDaoTextoEContador) {
  TConjuntoDados ds;
  ds.AdicionarCampo("nome", ftString);
  ds.AdicionarCampo("qtd", ftInteger);
  ds.Open();
  ds.AdicionarRegistro({std::string("Mesa 4"), std::int64_t(3)});
  TFonteDados fonte(&ds);
  auto* b = Novo<TBotaoC>(nullptr, {10, 10, 110, 40});
  b->SetTexto("fixo");
  b->SetCampoTexto("nome");
  // Without a data source, the bound field is ignored and the static text is used.
  EXPECT_EQ(b->TextoEfetivo(), "fixo") << "no data source yet";
  b->SetDataSource(&fonte);
  b->SetCampoContador("qtd");
  EXPECT_EQ(b->TextoEfetivo(), "Mesa 4");
  EXPECT_EQ(b->ContadorEfetivo(), "3");
  b->SetCampoTexto("nao_existe");
  EXPECT_EQ(b->TextoEfetivo(), "fixo") << "a missing field falls back";
  ds.Close();
  // Once the data set is closed, the counter falls back to the static Contador, which was never
  // set here.
  EXPECT_EQ(b->ContadorEfetivo(), "") << "a closed data set falls back to the empty Contador";
}

TEST_F(Botao, EscalarMedidasSegueAMudancaDeEscala) {
  auto* b = Novo<TBotaoC>(nullptr, {10, 10, 110, 40});
  b->SetRaioCanto(6);
  b->SetMargemToque(4);
  b->SetRecuoLateral(10);
  b->FonteBotao().SetHeight(-12);
  b->Glifo().SetTamanhoIcone(16);
  // Each measure set explicitly here is multiplied by 3/2: 6 becomes 9, 4 becomes 6, 10 becomes
  // 15, -12 becomes -18 and 16 becomes 24.
  b->ChangeScale(3, 2, false);
  EXPECT_EQ(b->RaioCanto(), 9);
  EXPECT_EQ(b->MargemToque(), 6);
  EXPECT_EQ(b->RecuoLateral(), 15);
  EXPECT_EQ(b->RecuoDireito(), -1) << "automatic values stay";
  EXPECT_EQ(b->FonteBotao().Height(), -18);
  EXPECT_EQ(b->Glifo().TamanhoIcone(), 24);
}

TEST_F(Botao, GlifoDaListaEPngDesabilitado) {
  Form.SetColor(clWhite);
  TListaIconesC lista(nullptr);
  motor::TPixels vermelho;
  vermelho.Largura = vermelho.Altura = 32;
  vermelho.Dados.assign(32 * 32, 0xFFE02020);
  lista.Itens().Add()->SetNome("alerta");
  lista.Item(0)->SetImagem(TImagemPngC::DePixels(vermelho));
  auto* b = Novo<TBotaoC>(nullptr, {10, 10, 50, 50});
  b->SetEstilo(ebSutil);
  b->Glifo().SetListaIcones(&lista);
  // The icon name is matched without regard to case, so "ALERTA" finds the item named "alerta".
  b->Glifo().SetNomeIcone("ALERTA");
  b->Glifo().SetTamanhoIcone(16);
  const auto normal = Copia(Pintar());
  // Exactly 16 × 16 = 256 red pixels: the 32-pixel image is drawn at TamanhoIcone and centred.
  EXPECT_EQ(Contar(*normal, {10, 10, 50, 50}, Rgb(0xE0, 0x20, 0x20), 2), 16 * 16) << "the 16-pixel copy, centred";
  b->SetEnabled(false);
  const TBitmap32& desabilitado = Pintar();
  EXPECT_EQ(Contar(desabilitado, {10, 10, 50, 50}, Rgb(0xE0, 0x20, 0x20), 30), 0) << "grey and faded";
  EXPECT_GT(Contar(desabilitado, {10, 10, 50, 50}, Rgb(0xAD, 0xAD, 0xAD), 6), 200) << "grey 89 at alpha 126 over white";
  b->Glifo().SetNomeIcone("desconhecido");
  // With no matching icon, no red glyph is drawn.
  EXPECT_EQ(Contar(Pintar(), {10, 10, 50, 50}, Rgb(0xE0, 0x20, 0x20), 30), 0) << "an unknown name shows nothing";
  GravarSeFalhou(desabilitado, "botao_png");
}

}  // namespace

namespace {

// A list whose cards are rounded (radius 10) with a red interior, on a blue background.
class TListaArredondada : public TListaDeCardsAncestralC {
public:
  using TListaDeCardsAncestralC::TListaDeCardsAncestralC;
  // A radius of 10 and a red interior are what a button inside this list reads as its card's
  // corner and background.
  int ContextoRaioDoCard() const override { return 10; }
  TCor CorInteriorDoCardCorrente() const override { return clRed; }

protected:
  // The whole list is filled blue, so any blue pixel shows where the card's rounded corner leaves
  // the list visible.
  void Paint() override { Canvas().Preencher(ClientRect(), clBlue); }
};

TEST_F(Botao, NoCantoDeUmCardOFundoDoHospedeiroSegueOCantoArredondado) {
  auto* lista = Novo<TListaArredondada>(nullptr, {10, 10, 210, 110});
  // b sits in the list's top-left corner, and meio sits in the middle, away from every corner.
  auto* b = Novo<TBotaoC>(lista, {0, 0, 60, 30});
  b->SetEstilo(ebSutil);
  auto* meio = Novo<TBotaoC>(lista, {70, 40, 130, 70});
  meio->SetEstilo(ebSutil);
  const TBitmap32& img = Pintar();
  // The form pixel (10, 10) is the list's top-left corner, inside the 10-pixel radius, so the host
  // fill there stays blue and not red.
  EXPECT_TRUE(Perto(img.Pixel(10, 10), clBlue, 10)) << "the card's corner stays the list's";
  EXPECT_TRUE(Perto(img.Pixel(40, 25), clRed, 10)) << "the card's interior behind the button";
  // The area around meio and to its right is plain red, because the corner rounding applies only
  // at the card's corners.
  EXPECT_TRUE(Todos(img, {80, 50, 140, 80}, clRed, 10)) << "away from the corners: a plain fill";
  GravarSeFalhou(img, "botao_canto_do_card");
}

}  // namespace
