/*
 * Checks the scroll box: its scroll range, the overlay bar drawn over the content, and the
 * platform-style native bar that narrows the client area. It also covers scrolling by lines,
 * wheel, paging and thumb drags, hiding an idle thumb, and bar widths under screen scaling. The
 * fixture builds a 400 by 300 form with a 300 by 200 white box at (10, 10) holding five 80-pixel
 * panels 100 pixels apart. Content therefore runs to y 490, and the box can scroll 490 − 200 = 290
 * pixels. Mouse input goes through Form.EntradaMouse with explicit times in form coordinates, so
 * rectangles local to a bar are shifted by the box's offset.
 */
#include "TesteControle.h"
#include "controles/base/EscalaTela.h"
#include "controles/desenho/Pintura.h"
#include "controles/lista/ScrollBox.h"
#include "controles/simples/Painel.h"

using namespace VardeonLocal;

class ScrollBox : public TesteControle {
protected:
  void SetUp() override {
    TesteControle::SetUp();
    Form.SetBounds(0, 0, 400, 300);
    Caixa = Novo<TScrollBoxC>(nullptr, {10, 10, 310, 210});
    Caixa->SetColor(clWhite);
    for (int i = 0; i < 5; ++i) {
      auto* p = TComponente::Criar<TPainelC>(&Form);
      // Panel i sits at top 10 + 100 i, that is 10, 110, 210, 310 and 410, so the last ends at
      // 490.
      p->SetBounds(10, 10 + 100 * i, 200, 80);
      p->SetParent(Caixa);
      Paineis[i] = p;
    }
  }
  TScrollBoxC* Caixa = nullptr;
  TPainelC* Paineis[5] = {};
  // Event time for the native bar's clicks, advanced at each press and release.
  unsigned long FTempo = 1000;
};

TEST_F(ScrollBox, AlcanceBarraSobrepostaERolarLinhas) {
  // With a content height of 490 and a client height of 200, the box can scroll 290.
  EXPECT_EQ(Caixa->AlcanceVertical(), 490);
  EXPECT_EQ(Caixa->AlcanceTotal(), 290);
  TBarraRolagemC* barra = Caixa->Barra();
  ASSERT_NE(barra, nullptr);
  EXPECT_TRUE(barra->Visible());
  const int w = Paleta.LarguraBarra();
  EXPECT_EQ(barra->BoundsRect(), TRetangulo::DeTamanho(300 - w, 0, w, 200));
  // The thumb height is client × client / range, 200 × 200 / 490 ≈ 82, but never below the theme's
  // minimum.
  EXPECT_EQ(barra->RetanguloPolegar().Height(), std::max(Paleta.AlturaMinPolegar, MulDiv(200, 200, 490)));
  EXPECT_EQ(Caixa->DiagnosticoBarra(),
            "range=490 client=200 alcance=290 estilo=1 | barra: visivel=True parent=True pos=" +
                std::to_string(300 - w) + ",0 " + std::to_string(w) + "x200");

  // Scrolling to 24 moves each child up by 24.
  Caixa->IrPara(24);
  EXPECT_EQ(Paineis[0]->Top(), 10 - 24) << "the children move with the position";
  Caixa->IrPara(0);
  EXPECT_EQ(Paineis[0]->Top(), 10);
  // RolarLinhas reports whether the position moved. A large count stops at 290, where the last
  // panel's bottom meets the client bottom and the thumb reaches the track's end.
  EXPECT_FALSE(Caixa->RolarLinhas(-10)) << "nothing above the top";
  EXPECT_TRUE(Caixa->RolarLinhas(1000));
  EXPECT_EQ(Caixa->Posicao(), 290);
  EXPECT_EQ(Paineis[4]->Top() + Paineis[4]->Height(), 200);
  EXPECT_EQ(barra->RetanguloPolegar().Bottom, 200);

  // A width of 3 leaves LarguraBarra at -1, while a width of 4 is applied to the bar.
  Caixa->SetLarguraBarra(3);
  EXPECT_EQ(Caixa->LarguraBarra(), -1);
  Caixa->SetLarguraBarra(4);
  EXPECT_EQ(barra->Width(), 4);
  // The native style hides the overlay bar, and the diagnostic then shows style 0.
  Caixa->SetEstiloBarra(ebNativa);
  EXPECT_FALSE(barra->Visible());
  EXPECT_NE(Caixa->DiagnosticoBarra().find("estilo=0 | barra: visivel=False"), std::string::npos);
}

class ScrollBoxRoda : public ScrollBox {
protected:
  ScrollBoxRoda() { EntradaX = true; }
};

// One wheel notch scrolls three lines of eight pixels, 24 in all; EsperarAte waits until the
// position moves, and then it must be exactly 24.
TEST_F(ScrollBoxRoda, UmEntalheRolaTresLinhasDeOitoPixels) {
  ApontarPara({50, 50});
  Usuario->Rolar(1);
  EXPECT_TRUE(EsperarAte([&] { return Caixa->Posicao() != 0; }));
  EXPECT_EQ(Caixa->Posicao(), 24);
  EXPECT_EQ(Paineis[0]->Top(), 10 - 24) << "the children move with the position";
}

TEST_F(ScrollBox, PolegarPaginaEEscondeParado) {
  TBarraRolagemC* barra = Caixa->Barra();
  // The thumb in form coordinates: its bar-local rectangle shifted by the box's left of 10 plus
  // the bar's Left, and by the box's top of 10.
  const TRetangulo polegar = barra->RetanguloPolegar().Deslocado(10 + barra->Left(), 10);
  const int x = (polegar.Left + polegar.Right) / 2;
  // A press and release at y 205, below the thumb near the bar's end, pages down by the client
  // height of 200.
  Form.EntradaMouse(TFormulario::tmBaixo, mbLeft, {x, 10 + 195}, mkEsquerdo, 1000);
  Form.EntradaMouse(TFormulario::tmCima, mbLeft, {x, 10 + 195}, 0, 1010);
  EXPECT_EQ(Caixa->Posicao(), 200) << "a press below the thumb pages one client height down";
  Caixa->IrPara(0);
  // A press on the thumb followed by a 40-pixel move drags it, giving a position of 40 × 290 /
  // free track; with an 82-pixel thumb that is 40 × 290 / 118 ≈ 98.
  Form.EntradaMouse(TFormulario::tmBaixo, mbLeft, {x, polegar.Top + 5}, mkEsquerdo, 3000);
  Form.EntradaMouse(TFormulario::tmMover, mbLeft, {x, polegar.Top + 5 + 40}, mkEsquerdo, 3010);
  const int livre = 200 - barra->RetanguloPolegar().Height();
  EXPECT_EQ(Caixa->Posicao(), MulDiv(40, 290, livre));
  EXPECT_TRUE(barra->Arrastando());
  Form.EntradaMouse(TFormulario::tmCima, mbLeft, {x, polegar.Top + 45}, 0, 3020);
  EXPECT_FALSE(barra->Arrastando());

  // An idle bar hides its thumb when asked to, and any activity brings it back.
  Form.EntradaMouse(TFormulario::tmMover, mbLeft, {100, 100}, 0, 4000);
  Caixa->SetOcultarBarraParada(true);
  EXPECT_TRUE(barra->PolegarVisivel());
  // Sumir hides the thumb at once, so the painted bar strip shows only the box's white.
  barra->Sumir();
  EXPECT_FALSE(barra->PolegarVisivel());
  const TBitmap32& b = Pintar();
  EXPECT_TRUE(Todos(b, TRetangulo::DeTamanho(10 + barra->Left(), 10, barra->Width(), 200), clWhite, 0));
  // Scrolling counts as activity and brings the thumb back.
  Caixa->RolarLinhas(1);
  EXPECT_TRUE(barra->PolegarVisivel());
  GravarSeFalhou(b, "scrollbox_oculta");
}

// With the native style the platform's own bar stands at the box's right edge: drawn (arrow
// buttons, raised thumb), working (arrows step, the track pages, the thumb drags), and gone
// again with the overlay style.
TEST_F(ScrollBox, BarraNativaVisivelDesenhadaEOperante) {
  Caixa->SetEstiloBarra(ebNativa);
  TBarraNativa* nativa = Caixa->BarraNativa();
  ASSERT_NE(nativa, nullptr);
  EXPECT_TRUE(nativa->Visible());
  EXPECT_FALSE(Caixa->Barra()->Visible());
  // At factor 1.0 the native bar is 17 pixels wide.
  const int w = TBarraNativa::LarguraPara(1.0);
  EXPECT_EQ(w, 17);
  EXPECT_EQ(nativa->BoundsRect(), TRetangulo::DeTamanho(300 - w, 0, w, 200));
  EXPECT_EQ(Caixa->AlcanceVertical(), 490) << "the bar is not content";
  // The native bar's range is the scrollable 290, and its page is the client height of 200.
  EXPECT_EQ(nativa->Alcance(), 290);
  EXPECT_EQ(nativa->Pagina(), 200);

  // The bar's origin in form coordinates, used to shift its local rectangles.
  const TPonto o{10 + nativa->Left(), 10};
  const TBitmap32& b = Pintar();
  const TRetangulo polegar = nativa->Polegar().Deslocado(o.X, o.Y);
  ASSERT_FALSE(polegar.Vazio());
  // The thumb height scales the track between the two arrow buttons: (200 − 34) × 200 / 490 ≈ 68.
  EXPECT_EQ(polegar.Height(), MulDiv(200 - 2 * w, 200, 490));
  EXPECT_TRUE(Todos(b, polegar.Inflado(-3, -3), Rgb(0xF0, 0xF0, 0xF0), 0)) << "the thumb's face";
  EXPECT_GT(Contar(b, nativa->SetaAbaixo().Deslocado(o.X, o.Y), clBlack, 0), 4) << "the arrow's glyph";
  EXPECT_TRUE(
      Todos(b, TRetangulo{o.X + 2, polegar.Bottom + 2, o.X + w - 2, o.Y + 200 - w - 2}, Rgb(0xE3, 0xE3, 0xE3), 0))
      << "the track below the thumb";
  GravarSeFalhou(b, "scrollbox_nativa");

  // Each click advances the time by 700 before the press and by 10 before the release.
  auto clicar = [&](TPonto AP) {
    Form.EntradaMouse(TFormulario::tmBaixo, mbLeft, AP, mkEsquerdo, FTempo += 700);
    Form.EntradaMouse(TFormulario::tmCima, mbLeft, AP, 0, FTempo += 10);
  };
  const int x = o.X + w / 2;
  // The down arrow at y 200 − w/2 is clicked first, then the track just above it, then the up
  // arrow, giving positions of Incremento, Incremento + 200 and 200.
  clicar({x, o.Y + 200 - w / 2});
  EXPECT_EQ(Caixa->Posicao(), Caixa->Incremento()) << "the down arrow steps a line";
  EXPECT_EQ(nativa->Posicao(), Caixa->Posicao());
  clicar({x, o.Y + 200 - w - 2});
  EXPECT_EQ(Caixa->Posicao(), Caixa->Incremento() + 200) << "the track below the thumb pages";
  clicar({x, o.Y + w / 2});
  EXPECT_EQ(Caixa->Posicao(), 200);
  const TRetangulo agora = nativa->Polegar().Deslocado(o.X, o.Y);
  // Dragging the thumb 20 pixels up scrolls back by 20 × 290 divided by the track between the
  // arrows minus the thumb.
  Form.EntradaMouse(TFormulario::tmBaixo, mbLeft, {x, agora.Top + 2}, mkEsquerdo, FTempo += 700);
  Form.EntradaMouse(TFormulario::tmMover, mbLeft, {x, agora.Top + 2 - 20}, mkEsquerdo, FTempo += 10);
  EXPECT_TRUE(nativa->Arrastando());
  EXPECT_EQ(Caixa->Posicao(), 200 - MulDiv(20, 290, 200 - 2 * w - agora.Height())) << "the thumb drags the box";
  Form.EntradaMouse(TFormulario::tmCima, mbLeft, {x, agora.Top + 2 - 20}, 0, FTempo += 10);
  EXPECT_FALSE(nativa->Arrastando());

  // Going back to the overlay style hides the native bar again.
  Caixa->SetEstiloBarra(ebVardeon);
  EXPECT_FALSE(nativa->Visible());
  EXPECT_TRUE(Caixa->Barra()->Visible());
}

// A zoom of the form rescales the overlay's LarguraBarra through the scale registry and the
// native bar with the factor, and both come back exactly.
TEST_F(ScrollBox, LarguraDasBarrasSegueOFatorDaTela) {
  // The overlay's design width is 5, and the native style is active during scaling.
  Caixa->SetLarguraBarra(5);
  Caixa->SetEstiloBarra(ebNativa);
  // Anchored to the client area's right edge, beside the native bar, 10 pixels from it.
  auto* direita = Novo<TPainelC>(Caixa, {230, 10, 300 - 17 - 10, 40});
  direita->SetAnchors(akTop | akRight);
  auto* escala = TComponente::Criar<TEscalaTelaC>(&Form);
  // From here on, a change to the form's client size sets the applied factor, as the ASSERT in the
  // loop checks.
  escala->Iniciar();
  const int cw = Form.ClientWidth(), ch = Form.ClientHeight();
  struct TCaso {
    double Fator;
    int Largura, LarguraNativa, MargemDireita;
  };
  // Multiplying the last width by each step's ratio would drift (8, 7, 6); the registry keeps
  // the design width and rounds 5 × factor afresh: 7.5 away from zero, 6.25, 5.
  // The child's margin scales like any other: 15, 12.5 to even, 10.
  for (const TCaso& c : {TCaso{1.5, 8, 26, 15}, TCaso{1.25, 6, 21, 12}, TCaso{1.0, 5, 17, 10}}) {
    // The form's client size is scaled from its starting size by the factor.
    Form.SetClientSize(int(cw * c.Fator), int(ch * c.Fator));
    ASSERT_DOUBLE_EQ(escala->FatorAplicado(), c.Fator);
    EXPECT_EQ(Caixa->LarguraBarra(), c.Largura) << "at " << c.Fator;
    EXPECT_TRUE(Caixa->BarraNativa()->Visible());
    // The native width goes from 17 × 1.5 = 25.5 to 26 and from 17 × 1.25 = 21.25 to 21. The bar
    // stays at the box's right edge, spans the client height and narrows the client area by its
    // width.
    EXPECT_EQ(Caixa->BarraNativa()->Width(), c.LarguraNativa) << "at " << c.Fator;
    EXPECT_EQ(Caixa->BarraNativa()->Left() + c.LarguraNativa, Caixa->Width());
    EXPECT_EQ(Caixa->ClientWidth(), Caixa->Width() - c.LarguraNativa) << "at " << c.Fator;
    EXPECT_EQ(direita->Left() + direita->Width(), Caixa->ClientWidth() - c.MargemDireita) << "at " << c.Fator;
    EXPECT_EQ(Caixa->BarraNativa()->Height(), Caixa->ClientHeight());
    // Switching to the overlay style shows its width at the same factor, then the native style
    // returns for the next step.
    Caixa->SetEstiloBarra(ebVardeon);
    EXPECT_EQ(Caixa->Barra()->Width(), c.Largura) << "at " << c.Fator;
    Caixa->SetEstiloBarra(ebNativa);
  }
}

// The native bar narrows the client area, as the window system's own bar does: a child
// anchored to the right and a top-aligned child end at the bar instead of under it, and both
// come back when the bar goes.
TEST_F(ScrollBox, BarraNativaEstreitaAAreaCliente) {
  // Anchored to the right, 10 pixels from the box's right edge at x 300, and 50 pixels wide.
  auto* direita = Novo<TPainelC>(Caixa, {240, 10, 290, 40});
  direita->SetAnchors(akTop | akRight);
  auto* topo = Novo<TPainelC>(Caixa, {0, 0, 300, 20});
  // A 20-pixel strip aligned to the top, spanning the client width.
  topo->SetAlign(alTop);
  for (TPainelC* p : {direita, topo}) {
    // Borderless, square and in the success colour, so the pixel checks see a single colour.
    p->SetLarguraBorda(0);
    p->SetRaioCanto(0);
    p->SetColor(Paleta.Sucesso);
  }
  const int w = TBarraNativa::LarguraPara(1.0);
  struct TCaso {
    TEstiloBarraC Estilo;
    int Cliente;
  };
  // The style goes native, overlay, then native again, giving client widths of 300 − w, 300 and
  // 300 − w, so the native bar's effect is checked in both directions.
  for (const TCaso& c : {TCaso{ebNativa, 300 - w}, TCaso{ebVardeon, 300}, TCaso{ebNativa, 300 - w}}) {
    Caixa->SetEstiloBarra(c.Estilo);
    SCOPED_TRACE(c.Estilo == ebNativa ? "nativa" : "sobreposta");
    EXPECT_EQ(Caixa->ClientWidth(), c.Cliente);
    // The right-anchored child keeps its 10-pixel margin and 50-pixel width, spanning c − 60 to c
    // − 10.
    EXPECT_EQ(direita->BoundsRect(), (TRetangulo{c.Cliente - 60, 10, c.Cliente - 10, 40})) << "keeps its margin";
    EXPECT_EQ(topo->Width(), c.Cliente);
    const TBitmap32& b = Pintar();
    // The checks are in form coordinates, shifted by the box's offset of 10, 10.
    EXPECT_TRUE(Todos(b, direita->BoundsRect().Deslocado(10, 10), Paleta.Sucesso, 0)) << "nothing covers it";
    EXPECT_TRUE(Todos(b, TRetangulo{10, 10, 10 + c.Cliente - 20, 30}, Paleta.Sucesso, 0)) << "the top child";
    if (c.Estilo == ebNativa) {
      // SetaAcima is shifted to the bar's position at x 10 + 300 − w, outside the client area.
      EXPECT_GT(Contar(b, Caixa->BarraNativa()->SetaAcima().Deslocado(10 + 300 - w, 10), clBlack, 0), 4)
          << "the bar is drawn outside the client area";
    }
    GravarSeFalhou(b, "scrollbox_nativa_cliente");
  }
}
