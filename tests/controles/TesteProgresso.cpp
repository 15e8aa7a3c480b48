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

TEST_F(Progresso, FatiasCortadasNoTrilhoComCoresEmSequencia) {
  auto* p = Novo<TProgressoC>(nullptr, {0, 0, 200, 10});
  p->SetEspessura(10);
  p->Fatias().Acrescentar(30);
  p->Fatias().Acrescentar(30);
  p->Fatias().Acrescentar(60, clDefault, "Baixados");
  EXPECT_DOUBLE_EQ(p->ValorEfetivo(), 120) << "the slices make the value";
  EXPECT_EQ(p->RetanguloDaFatia(0), (TRetangulo{0, 0, 60, 10}));
  EXPECT_EQ(p->RetanguloDaFatia(1), (TRetangulo{60, 0, 120, 10}));
  EXPECT_EQ(p->RetanguloDaFatia(2), (TRetangulo{120, 0, 200, 10})) << "the third is cut at the track's width";
  EXPECT_TRUE(p->RetanguloDaFatia(3).Vazio());
  EXPECT_EQ(p->CorDaFatia(0), Paleta.Acento);
  EXPECT_EQ(p->CorDaFatia(1), Paleta.Sucesso);
  EXPECT_EQ(p->CorDaFatia(2), Paleta.Alerta);
  EXPECT_EQ(p->CorDaFatia(3), clNone);
  EXPECT_EQ(p->Fatias().GetItem(2).NomeExibicao(), "Baixados 60");
  p->Fatias().GetItem(0).SetValor(1234.5);
  EXPECT_EQ(p->Fatias().GetItem(0).NomeExibicao(), "1.234,5");
  p->Fatias().GetItem(0).SetValor(30);

  const TBitmap32& b = Pintar();
  EXPECT_TRUE(Todos(b, {20, 3, 55, 7}, Paleta.Acento, 0));
  EXPECT_TRUE(Todos(b, {62, 2, 118, 8}, Paleta.Sucesso, 0)) << "a middle slice fills its whole height: straight borders";
  EXPECT_TRUE(Todos(b, {122, 3, 190, 7}, Paleta.Alerta, 0));
  EXPECT_FALSE(Perto(b.Pixel(0, 0), Paleta.Acento, 10)) << "the outer end is rounded";
  GravarSeFalhou(b, "progresso_fatias");

  // A slice of its own colour; copying the slices keeps values, colours and labels.
  TFatiasProgressoC outras;
  outras.Acrescentar(50, Rgb(1, 2, 3), "a");
  p->SetFatias(outras);
  ASSERT_EQ(p->Fatias().Count(), 1);
  EXPECT_EQ(p->CorDaFatia(0), Rgb(1, 2, 3));
  EXPECT_EQ(p->Fatias().GetItem(0).Rotulo(), "a");
  EXPECT_EQ(p->RetanguloDaFatia(0), (TRetangulo{0, 0, 100, 10}));
  p->Fatias().GetItem(0).SetValor(100);
  EXPECT_TRUE(Todos(Pintar(), {100, 3, 190, 7}, Rgb(1, 2, 3), 0)) << "a slice change repaints the bar";
}

TEST_F(Progresso, EspessuraERaioAcompanhamAEscala) {
  struct Caso {
    int Espessura, Raio, M, D, EspEsperada, RaioEsperado;
  } casos[] = {{6, 3, 3, 2, 9, 5}, {0, -1, 2, 1, 0, -1}, {5, 0, 2, 1, 10, 0}};
  for (const Caso& k : casos) {
    auto* p = Novo<TProgressoC>(nullptr, {0, 0, 100, 10});
    p->SetEspessura(k.Espessura);
    p->SetRaioCanto(k.Raio);
    p->ChangeScale(k.M, k.D, true);
    EXPECT_EQ(p->Espessura(), k.EspEsperada) << k.Espessura << "×" << k.M << "/" << k.D;
    EXPECT_EQ(p->RaioCanto(), k.RaioEsperado) << k.Raio << "×" << k.M << "/" << k.D;
    p->Liberar();
  }
}
