#include "TesteControle.h"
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
      p->SetBounds(10, 10 + 100 * i, 200, 80);
      p->SetParent(Caixa);
      Paineis[i] = p;
    }
  }
  TScrollBoxC* Caixa = nullptr;
  TPainelC* Paineis[5] = {};
};

TEST_F(ScrollBox, AlcanceBarraSobrepostaERolarLinhas) {
  EXPECT_EQ(Caixa->AlcanceVertical(), 490);
  EXPECT_EQ(Caixa->AlcanceTotal(), 290);
  TBarraRolagemC* barra = Caixa->Barra();
  ASSERT_NE(barra, nullptr);
  EXPECT_TRUE(barra->Visible());
  const int w = Paleta.LarguraBarra();
  EXPECT_EQ(barra->BoundsRect(), TRetangulo::DeTamanho(300 - w, 0, w, 200));
  EXPECT_EQ(barra->RetanguloPolegar().Height(), std::max(Paleta.AlturaMinPolegar, MulDiv(200, 200, 490)));
  EXPECT_EQ(Caixa->DiagnosticoBarra(),
            "range=490 client=200 alcance=290 estilo=1 | barra: visivel=True parent=True pos=" +
                std::to_string(300 - w) + ",0 " + std::to_string(w) + "x200");

  Caixa->IrPara(24);
  EXPECT_EQ(Paineis[0]->Top(), 10 - 24) << "the children move with the position";
  Caixa->IrPara(0);
  EXPECT_EQ(Paineis[0]->Top(), 10);
  EXPECT_FALSE(Caixa->RolarLinhas(-10)) << "nothing above the top";
  EXPECT_TRUE(Caixa->RolarLinhas(1000));
  EXPECT_EQ(Caixa->Posicao(), 290);
  EXPECT_EQ(Paineis[4]->Top() + Paineis[4]->Height(), 200);
  EXPECT_EQ(barra->RetanguloPolegar().Bottom, 200);

  Caixa->SetLarguraBarra(3);
  EXPECT_EQ(Caixa->LarguraBarra(), -1);
  Caixa->SetLarguraBarra(4);
  EXPECT_EQ(barra->Width(), 4);
  Caixa->SetEstiloBarra(ebNativa);
  EXPECT_FALSE(barra->Visible());
  EXPECT_NE(Caixa->DiagnosticoBarra().find("estilo=0 | barra: visivel=False"), std::string::npos);
}

class ScrollBoxRoda : public ScrollBox {
protected:
  ScrollBoxRoda() { EntradaX = true; }
};

TEST_F(ScrollBoxRoda, UmEntalheRolaTresLinhasDeOitoPixels) {
  ApontarPara({50, 50});
  Usuario->Rolar(1);
  EXPECT_TRUE(EsperarAte([&] { return Caixa->Posicao() != 0; }));
  EXPECT_EQ(Caixa->Posicao(), 24);
  EXPECT_EQ(Paineis[0]->Top(), 10 - 24) << "the children move with the position";
}

TEST_F(ScrollBox, PolegarPaginaEEscondeParado) {
  TBarraRolagemC* barra = Caixa->Barra();
  const TRetangulo polegar = barra->RetanguloPolegar().Deslocado(10 + barra->Left(), 10);
  const int x = (polegar.Left + polegar.Right) / 2;
  Form.EntradaMouse(TFormulario::tmBaixo, mbLeft, {x, 10 + 195}, mkEsquerdo, 1000);
  Form.EntradaMouse(TFormulario::tmCima, mbLeft, {x, 10 + 195}, 0, 1010);
  EXPECT_EQ(Caixa->Posicao(), 200) << "a press below the thumb pages one client height down";
  Caixa->IrPara(0);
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
  barra->Sumir();
  EXPECT_FALSE(barra->PolegarVisivel());
  const TBitmap32& b = Pintar();
  EXPECT_TRUE(Todos(b, TRetangulo::DeTamanho(10 + barra->Left(), 10, barra->Width(), 200), clWhite, 0));
  Caixa->RolarLinhas(1);
  EXPECT_TRUE(barra->PolegarVisivel());
  GravarSeFalhou(b, "scrollbox_oculta");
}
