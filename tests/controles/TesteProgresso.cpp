#include "TesteControle.h"
#include "controles/desenho/Pintura.h"
#include "controles/simples/Progresso.h"
#include "plataforma/dados/ConjuntoDados.h"
#include "plataforma/dados/FonteDados.h"

using namespace VardeonLocal;

class Progresso : public TesteControle {};

TEST_F(Progresso, BarraDoDownloadPreencheAFracao) {
  // The bar spans x 64..568 and y 62..70, so it is 504 by 8 pixels; a thickness of 6 leaves (8 −
  // 6) / 2 = 1 pixel above and below the track.
  auto* p = Novo<TProgressoC>(nullptr, {64, 62, 64 + 504, 62 + 8});
  p->SetEspessura(6);
  EXPECT_EQ(p->Trilho(), (TRetangulo{0, 1, 504, 7})) << "a 6-pixel track centred vertically";
  // Value 1 of maximum 4 fills 504 / 4 = 126 pixels, up to x 190; the sampled strips stop short of
  // that edge and of the rounded ends, and keep to rows 65..66 inside the border.
  p->SetMaximo(4);
  p->SetValor(1);
  const TBitmap32& b = Pintar();
  EXPECT_TRUE(Todos(b, {64 + 10, 62 + 3, 64 + 120, 62 + 5}, Paleta.Acento, 0)) << "a quarter filled";
  EXPECT_TRUE(Todos(b, {64 + 130, 62 + 3, 64 + 500, 62 + 5}, Paleta.SuperficieAlt, 0)) << "the rest is track";
  // Row 63, the track's top at y 62 + 1, is the border in Paleta.Borda.
  EXPECT_TRUE(Todos(b, {64 + 200, 62 + 1, 64 + 300, 62 + 2}, Paleta.Borda, 0)) << "track border";
  EXPECT_TRUE(Todos(b, {64, 62, 568, 63}, kFundoForm, 0)) << "row above the track is the host";
  GravarSeFalhou(b, "progresso_quarto");

  // Value 3 of 4 fills 378 pixels, up to x 442, so x 364..434 lies inside the fill.
  p->SetValor(3);
  EXPECT_TRUE(Todos(Pintar(), {64 + 300, 62 + 3, 64 + 370, 62 + 5}, Paleta.Acento, 0)) << "three quarters";
  // With maximum 0 the fraction is 0, as Fracao(5, 0) below shows, so no pixel near the accent
  // colour remains and the caption reads 0%.
  p->SetMaximo(0);
  EXPECT_EQ(Contar(Pintar(), {64, 62, 568, 70}, Paleta.Acento, 10), 0) << "maximum 0: empty fill";
  EXPECT_EQ(p->TextoEfetivo(), "0%");
}

TEST(ProgressoFuncoes, FracaoFaixaETexto) {
  // Fracao clamps to 0..1: a zero maximum gives 0, 150 of 100 gives 1 and a negative value gives
  // 0.
  EXPECT_EQ(TProgressoC::Fracao(5, 0), 0);
  EXPECT_EQ(TProgressoC::Fracao(150, 100), 1);
  EXPECT_EQ(TProgressoC::Fracao(-1, 100), 0);
  // With thresholds 80 and 95 the cases pin the edges: 79.5 already counts as alert, 94.5 is still
  // alert rather than error, and 95 and 100 are error.
  const std::tuple<double, TFaixaProgressoC> casos[] = {
      {79.4, fxNormal}, {79.5, fxAlerta}, {94.5, fxAlerta}, {95, fxErro}, {100, fxErro}};
  for (auto [p, faixa] : casos) EXPECT_EQ(TProgressoC::FaixaDe(p, 80, 95), faixa) << p;
  // Zero thresholds leave even 99 in the normal band.
  EXPECT_EQ(TProgressoC::FaixaDe(99, 0, 0), fxNormal);
  TProgressoC p(nullptr);
  // The value-of-maximum format writes both numbers with a dot for thousands and a comma for
  // decimals, and a whole maximum shows no decimal part.
  p.SetFormato(fpValorDeMaximo);
  p.SetValor(1234.5);
  p.SetMaximo(2000);
  EXPECT_EQ(p.TextoEfetivo(), "1.234,5/2.000");
}

TEST_F(Progresso, FatiasCortadasNoTrilhoComCoresEmSequencia) {
  // A 200-pixel track with the default maximum of 100 gives 2 pixels per unit. Slices of 30, 30
  // and 60 map to 0..60, 60..120 and 120..240, and the last is cut to 200. Their sum, 120, becomes
  // the value even though it exceeds the maximum.
  auto* p = Novo<TProgressoC>(nullptr, {0, 0, 200, 10});
  p->SetEspessura(10);
  p->Fatias().Acrescentar(30);
  p->Fatias().Acrescentar(30);
  p->Fatias().Acrescentar(60, clDefault, "Baixados");
  EXPECT_DOUBLE_EQ(p->ValorEfetivo(), 120) << "the slices make the value";
  EXPECT_EQ(p->RetanguloDaFatia(0), (TRetangulo{0, 0, 60, 10}));
  EXPECT_EQ(p->RetanguloDaFatia(1), (TRetangulo{60, 0, 120, 10}));
  EXPECT_EQ(p->RetanguloDaFatia(2), (TRetangulo{120, 0, 200, 10})) << "the third is cut at the track's width";
  // Index 3 is past the last slice, so it yields an empty rectangle and clNone.
  EXPECT_TRUE(p->RetanguloDaFatia(3).Vazio());
  // Slices without a colour of their own take accent, success and alert, in order of index.
  EXPECT_EQ(p->CorDaFatia(0), Paleta.Acento);
  EXPECT_EQ(p->CorDaFatia(1), Paleta.Sucesso);
  EXPECT_EQ(p->CorDaFatia(2), Paleta.Alerta);
  EXPECT_EQ(p->CorDaFatia(3), clNone);
  // NomeExibicao joins the label and the formatted value; with no label it is the value alone, in
  // the same Brazilian format.
  EXPECT_EQ(p->Fatias().GetItem(2).NomeExibicao(), "Baixados 60");
  p->Fatias().GetItem(0).SetValor(1234.5);
  EXPECT_EQ(p->Fatias().GetItem(0).NomeExibicao(), "1.234,5");
  p->Fatias().GetItem(0).SetValor(30);

  const TBitmap32& b = Pintar();
  // The end slices are sampled on rows 3..6, away from the rounded corners, while the middle slice
  // is checked over rows 2..7.
  EXPECT_TRUE(Todos(b, {20, 3, 55, 7}, Paleta.Acento, 0));
  EXPECT_TRUE(Todos(b, {62, 2, 118, 8}, Paleta.Sucesso, 0))
      << "a middle slice fills its whole height: straight borders";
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
  // The single slice of 50 covers only 0..100, so x 100..190 is not yet its colour.
  EXPECT_FALSE(Todos(Pintar(), {100, 3, 190, 7}, Rgb(1, 2, 3), 0)) << "half the bar before the change";
  // Changing the value of a slice the bar holds is enough for Repintar to show the full bar; no
  // setter on the bar is called.
  p->Fatias().GetItem(0).SetValor(100);
  EXPECT_TRUE(Todos(Repintar(), {100, 3, 190, 7}, Rgb(1, 2, 3), 0)) << "a slice change repaints the bar";
}

TEST_F(Progresso, EspessuraERaioAcompanhamAEscala) {
  // Each case gives the thickness and radius before ChangeScale(M, D), then the values expected
  // afterwards.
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
    // Each case frees its bar, so the next one starts from fresh defaults.
    p->Liberar();
  }
}

namespace {
// A bar that counts the data changes it is told about.
class TProgressoContado : public TProgressoC {
public:
  using TProgressoC::TProgressoC;
  // The number of CampoMudou calls seen so far.
  int Mudancas = 0;

protected:
  // Counts the call, then forwards it so the bar still reacts to the change.
  void CampoMudou() override {
    ++Mudancas;
    TProgressoC::CampoMudou();
  }
};

class ProgressoDados : public Progresso {
protected:
  void SetUp() override {
    Progresso::SetUp();
    Ds.AdicionarCampo("feito", ftFloat);
    Ds.AdicionarCampo("total", ftInteger);
    Ds.AdicionarCampo("total_texto", ftString);
    Ds.AdicionarCampo("nome", ftString);
    Ds.Open();
    // Record 1 has value 25, maximum 50, and a text maximum with spaces and an exponent that reads
    // as 150.
    Ds.AdicionarRegistro({25.0, std::int64_t(50), std::string(" 1.5e2 "), std::string("a")});
    // Record 2 has a null value and a text maximum with trailing letters, which is not read as a
    // number.
    Ds.AdicionarRegistro({std::monostate{}, std::int64_t(200), std::string("12abc"), std::string("b")});
    // Record 3 has a zero maximum and an empty text, and both fall back to 100.
    Ds.AdicionarRegistro({30.0, std::int64_t(0), std::string(""), std::string("c")});
    // In record 4, text in the float field reads as 0; a null maximum and a comma decimal in the
    // text field both give 100.
    Ds.AdicionarRegistro({std::string("x"), std::monostate{}, std::string("1,5"), std::string("d")});
    Ds.First();
  }
  // Puts the current record in edit mode, sets one field and posts it; a failing ASSERT ends only
  // this helper, not the test.
  void Editar(const char* ACampo, TValorCampo AV) {
    ASSERT_TRUE(Ds.Edit());
    ASSERT_TRUE(Ds.FindField(ACampo)->SetValor(std::move(AV)));
    Ds.Post();
  }
  TConjuntoDados Ds;
  // Declared after Ds, so it is built once Ds exists.
  TFonteDados Fonte{&Ds};
};
}  // namespace

TEST_F(ProgressoDados, ValorEMaximoDosCampos) {
  auto* p = Novo<TProgressoC>(nullptr, {0, 0, 200, 10});
  p->SetEspessura(10);
  p->SetValor(90);
  // While no value field is bound, this slice of 70 overrides the static value 90, as the end of
  // the test shows.
  p->Fatias().Acrescentar(70);
  p->SetDataSource(&Fonte);
  p->SetCampoMaximo("total");
  EXPECT_DOUBLE_EQ(p->MaximoEfetivo(), 100) << "no value field bound: the maximum field is not read";
  p->SetCampoValor("feito");
  // The bound value field is reported through CampoTexto.
  EXPECT_EQ(p->CampoTexto(), "feito");

  // value field, maximum field, expected value, maximum and caption
  struct Caso {
    const char* Maximo;
    double Valor, MaximoEsperado;
    const char* Texto;
  };
  // There is one row per record and one column per maximum field. For example, record 1 with
  // total_texto gives 25 / 150 ≈ 16.7%, shown as 17%. A missing or empty field name leaves the
  // maximum at 100.
  const Caso porRegistro[][4] = {
      {{"total", 25, 50, "50%"}, {"total_texto", 25, 150, "17%"}, {"nada", 25, 100, "25%"}, {"", 25, 100, "25%"}},
      {{"total", 0, 200, "0%"}, {"total_texto", 0, 100, "0%"}, {"nada", 0, 100, "0%"}, {"", 0, 100, "0%"}},
      {{"total", 30, 100, "30%"}, {"total_texto", 30, 100, "30%"}, {"nada", 30, 100, "30%"}, {"", 30, 100, "30%"}},
      {{"total", 0, 100, "0%"}, {"total_texto", 0, 100, "0%"}, {"nada", 0, 100, "0%"}, {"", 0, 100, "0%"}},
  };
  for (int r = 0; r < 4; ++r) {
    // Records are numbered from 1.
    Ds.SetRecNo(r + 1);
    for (const Caso& k : porRegistro[r]) {
      // Rebinding only the maximum field, on the same record, must take effect at once.
      p->SetCampoMaximo(k.Maximo);
      EXPECT_DOUBLE_EQ(p->ValorEfetivo(), k.Valor) << "record " << r + 1 << ", maximum " << k.Maximo;
      EXPECT_DOUBLE_EQ(p->MaximoEfetivo(), k.MaximoEsperado) << "record " << r + 1 << ", maximum " << k.Maximo;
      EXPECT_EQ(p->TextoEfetivo(), k.Texto) << "record " << r + 1 << ", maximum " << k.Maximo;
    }
  }

  // A bound bar paints one fill from the field, not the slices.
  Ds.First();
  // On record 1 with total, 25 of 50 fills the 200-pixel track up to x 100.
  p->SetCampoMaximo("total");
  const TBitmap32& b = Pintar();
  EXPECT_TRUE(Todos(b, {10, 3, 95, 7}, Paleta.Acento, 0)) << "25 of 50: half the track";
  EXPECT_TRUE(Todos(b, {105, 3, 190, 7}, Paleta.SuperficieAlt, 0));
  GravarSeFalhou(b, "progresso_ligado");

  // Unbinding the value brings back the slices.
  p->SetCampoValor("");
  EXPECT_DOUBLE_EQ(p->ValorEfetivo(), 70);
  EXPECT_DOUBLE_EQ(p->MaximoEfetivo(), 100);
  p->SetDataSource(nullptr);
  p->SetCampoValor("feito");
  EXPECT_DOUBLE_EQ(p->ValorEfetivo(), 70) << "a field name without a data source binds nothing";
}

TEST_F(ProgressoDados, MudancaSoDoMaximoContaComoMudancaDeDados) {
  auto* p = Novo<TProgressoContado>(nullptr, {0, 0, 200, 10});
  p->SetDataSource(&Fonte);
  p->SetCampoValor("feito");
  p->SetCampoMaximo("total");
  // Later counts are compared against this baseline, taken after binding.
  const int antes = p->Mudancas;
  Editar("nome", std::string("outro"));
  EXPECT_EQ(p->Mudancas, antes) << "a field the bar does not show changes nothing";
  // The maximum goes to 80, so 25 / 80 = 31.25% shows as 31%; after that, 40 / 80 shows 50%.
  Editar("total", std::int64_t(80));
  EXPECT_EQ(p->Mudancas, antes + 1) << "the maximum alone changed";
  EXPECT_EQ(p->TextoEfetivo(), "31%");
  Editar("feito", 40.0);
  EXPECT_EQ(p->Mudancas, antes + 2);
  EXPECT_EQ(p->TextoEfetivo(), "50%");
  // Moving to another record counts as one more notification.
  Ds.Next();
  EXPECT_EQ(p->Mudancas, antes + 3) << "another record";
}
