#include "Pixels.h"
#include "src/controles/Vardeon.Controles.Pintura.h"
#include "src/controles/Vardeon.Controles.Progresso.h"

using namespace VardeonLocal;

class Progresso : public TesteControle {};

TEST_F(Progresso, BarraDoDownloadPreencheAFracao) {
  auto* p = Novo<TProgressoC>(nullptr, {64, 62, 64 + 504, 62 + 8});
  p->SetEspessura(6);
  EXPECT_EQ(p->Trilho(), (TRetangulo{0, 1, 504, 7})) << "a 6-pixel track centred vertically";
  p->SetMaximo(4);
  p->SetValor(1);
  const TBitmap32& b = Pintar();
  EXPECT_TRUE(Todos(b, {64 + 10, 62 + 3, 64 + 120, 62 + 5}, Paleta.Acento, 0)) << "a quarter filled";
  EXPECT_TRUE(Todos(b, {64 + 130, 62 + 3, 64 + 500, 62 + 5}, Paleta.SuperficieAlt, 0)) << "the rest is track";
  EXPECT_TRUE(Todos(b, {64 + 200, 62 + 1, 64 + 300, 62 + 2}, Paleta.Borda, 0)) << "track border";
  EXPECT_TRUE(Todos(b, {64, 62, 568, 63}, kFundoForm, 0)) << "row above the track is the host";
  GravarSeFalhou(b, "progresso_quarto");

  p->SetValor(3);
  EXPECT_TRUE(Todos(Pintar(), {64 + 300, 62 + 3, 64 + 370, 62 + 5}, Paleta.Acento, 0)) << "three quarters";
  p->SetMaximo(0);
  EXPECT_EQ(Contar(Pintar(), {64, 62, 568, 70}, Paleta.Acento, 10), 0) << "maximum 0: empty fill";
  EXPECT_EQ(p->TextoEfetivo(), "0%");
}

TEST(ProgressoFuncoes, FracaoFaixaETexto) {
  EXPECT_EQ(TProgressoC::Fracao(5, 0), 0);
  EXPECT_EQ(TProgressoC::Fracao(150, 100), 1);
  EXPECT_EQ(TProgressoC::Fracao(-1, 100), 0);
  const std::tuple<double, TFaixaProgressoC> casos[] = {
      {79.4, fxNormal}, {79.5, fxAlerta}, {94.5, fxAlerta}, {95, fxErro}, {100, fxErro}};
  for (auto [p, faixa] : casos) EXPECT_EQ(TProgressoC::FaixaDe(p, 80, 95), faixa) << p;
  EXPECT_EQ(TProgressoC::FaixaDe(99, 0, 0), fxNormal);
  TProgressoC p(nullptr);
  p.SetFormato(fpValorDeMaximo);
  p.SetValor(1234.5);
  p.SetMaximo(2000);
  EXPECT_EQ(p.TextoEfetivo(), "1.234,5/2.000");
}
