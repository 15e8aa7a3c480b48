#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "QuadroDeTeste.h"
#include "controles/desenho/Desenho.h"
#include "controles/desenho/Tema.h"
#include "plataforma/motor/FuncoesMotor.h"

namespace {

// The engine library of this build, loaded once for the whole program.
class TMotorCarregado : public ::testing::Environment {
public:
  void SetUp() override { ASSERT_TRUE(CarregarMotor(SKMOTOR_CAMINHO)); }
};
[[maybe_unused]] ::testing::Environment* const kMotor = ::testing::AddGlobalTestEnvironment(new TMotorCarregado);

constexpr TCor kVermelho = 0x0000FF, kAzul = 0xFF0000, kCinza = 0x808080;

// ---- Colour ----

TEST(Desenho, Cores) {
  EXPECT_EQ(CorComAlfa(clNone, 255), 0u);
  EXPECT_EQ(CorComAlfa(kVermelho, 128), 0x80FF0000u);
  EXPECT_EQ(CorComAlfa(0xFF00000F, 255), 0xFFF0F0F0u);  // the system's button face
  EXPECT_EQ(CorParaRgb(0xFF000005), 0xFFFFFFu);         // the system's window colour
  EXPECT_EQ(MisturarCores(kVermelho, kAzul, -1), kVermelho);
  EXPECT_EQ(MisturarCores(kVermelho, kAzul, 2), kAzul);
  EXPECT_EQ(MisturarCores(0x000000, 0xC8C8C8, 0.25), 0x323232u);
}

TEST(Desenho, RaioEfetivo) {
  struct Caso {
    double Raio, W, H, Esperado;
  } casos[] = {{50, 20, 10, 5}, {5, 40, 40, 5}, {-3, 10, 10, 0}, {3, 5, 40, 2.5}, {0, 10, 10, 0}};
  for (const Caso& c : casos) EXPECT_EQ(RaioEfetivo(c.Raio, c.W, c.H), c.Esperado) << c.Raio;
}

// ---- Shapes ----

TEST(Desenho, RaioCinquentaNumaCaixaVintePorDezEhUmaCapsula) {
  TQuadro q(40, 30);
  RetanguloArredondado(q.C(), TRetangulo{10, 10, 30, 20}, 50, 0, clNone, kVermelho);
  EXPECT_TRUE(q.Regiao(14, 13, 26, 17).Igual(kVermelho));  // body, and the ends' centres
  EXPECT_TRUE(q.Intocado(10, 10, 11, 11));                 // corners: semicircles of radius 5
  EXPECT_TRUE(q.Intocado(29, 19, 30, 20));
  EXPECT_TRUE(q.Intocado(0, 0, 40, 9));  // nothing outside the box
  EXPECT_TRUE(q.Intocado(0, 21, 40, 30));
  EXPECT_TRUE(q.Regiao(10, 14, 11, 16).Igual(kVermelho, 90));  // the ends reach the box's sides
  q.GravarSeFalhou("capsula");
}

TEST(Desenho, BordaFicaDentroDoRetangulo) {
  TQuadro q(50, 40, kCinza);
  RetanguloArredondado(q.C(), TRetangulo{5, 5, 45, 35}, 4, 2, kAzul, clWhite);
  EXPECT_TRUE(q.Regiao(15, 5, 35, 7).Igual(kAzul));     // two rows of border at the top edge
  EXPECT_TRUE(q.Regiao(5, 15, 7, 25).Igual(kAzul));     // and two columns at the left edge
  EXPECT_TRUE(q.Regiao(15, 8, 35, 32).Igual(clWhite));  // fill inside
  EXPECT_TRUE(q.Intocado(0, 0, 50, 5));                 // nothing outside r
  EXPECT_TRUE(q.Intocado(45, 0, 50, 40));
  // clNone as fill leaves the inside alone.
  TQuadro q2(50, 40, kCinza);
  RetanguloArredondado(q2.C(), TRetangulo{5, 5, 45, 35}, 4, 2, kAzul, clNone);
  EXPECT_TRUE(q2.Intocado(10, 10, 40, 30));
  q.GravarSeFalhou("borda");
}

// Runs of painted and unpainted pixels along one row.
std::vector<int> Trechos(const TQuadro& AQ, int AY, int AX0, int AX1) {
  std::vector<int> r;
  bool pintado = false;
  int n = 0;
  for (int x = AX0; x < AX1; ++x) {
    const bool p = AQ.Cor(x, AY) != clWhite;
    if (p != pintado && n) r.push_back(pintado ? n : -n), n = 0;
    pintado = p;
    ++n;
  }
  r.push_back(pintado ? n : -n);
  return r;
}

TEST(Desenho, ContornosPontilhadoETracejado) {
  TQuadro q(120, 60);
  ContornoArredondado(q.C(), TRetangulo{0, 0, 120, 20}, 0, 255, true, 2, clBlack);
  ContornoTracejado(q.C(), TRetangulo{0, 30, 120, 50}, 0, 255, 2, clBlack);
  // Dots of 2 px every 4 px, dashes of 6 px every 10 px along the top edges.
  const auto pontos = Trechos(q, 1, 20, 100), tracos = Trechos(q, 31, 20, 100);
  EXPECT_GE(pontos.size(), 30u);
  EXPECT_GE(tracos.size(), 14u);
  for (size_t i = 1; i + 1 < tracos.size(); ++i) EXPECT_EQ(std::abs(tracos[i]), tracos[i] > 0 ? 6 : 4) << i;
  EXPECT_TRUE(q.Intocado(10, 10, 110, 18));                                         // stroke only
  ContornoArredondado(q.C(), TRetangulo{0, 0, 120, 20}, 0, 0, true, 2, kVermelho);  // alfa 0: nothing
  EXPECT_EQ(Trechos(q, 1, 20, 100), pontos);
  q.GravarSeFalhou("contornos");
}

TEST(Desenho, CirculoArcoEPolilinha) {
  TQuadro q(60, 60);
  Circulo(q.C(), 10, 10, kVermelho, 20);
  EXPECT_TRUE(q.Regiao(15, 15, 25, 25).Igual(kVermelho));
  EXPECT_TRUE(q.Intocado(10, 10, 12, 12));
  const TPonto pontos[] = {{5, 50}, {55, 50}};
  Polilinha(q.C(), pontos, 1, 3, kAzul);  // one point is not a segment
  EXPECT_TRUE(q.Intocado(0, 45, 60, 55));
  Polilinha(q.C(), pontos, 2, 4, kAzul);
  EXPECT_TRUE(q.Regiao(10, 49, 50, 51).Igual(kAzul));
  TPonteDesenho d(q.C(), TRetangulo{30, 0, 60, 30}, 2);
  ASSERT_TRUE(d);
  Arco(d.Tela(), kVermelho, 3, 0, 90, 45, 15, 10);    // right → bottom, clockwise
  Arco(d.Tela(), kVermelho, 3, 0, 90, 45, 15, 0);     // radius 0: nothing
  EXPECT_LT(q.Regiao(51, 21, 53, 23).Media[1], 100);  // 45° point
  EXPECT_TRUE(q.Intocado(36, 5, 40, 9));              // 225° point
  q.GravarSeFalhou("circulo-arco");
}

TEST(Desenho, CaminhoNaGradeDeIcones) {
  TQuadro q(80, 80);
  // A horizontal stroke at y = 12 of a 24-unit grid drawn on a 48-pixel square at (10, 20).
  TracarCaminho(q.C(), "M4 12h16", kAzul, 24, 2, 48, 20, 10);
  EXPECT_TRUE(q.Regiao(20, 43, 48, 45).Igual(kAzul));  // y 20 + 24, stroke 4 px
  EXPECT_TRUE(q.Intocado(0, 0, 80, 40));
  EXPECT_TRUE(q.Intocado(0, 48, 80, 80));
  for (int lado : {0, -5}) TracarCaminho(q.C(), "M4 4h16", kVermelho, 24, 2, lado, 0, 0);
  TracarCaminho(q.C(), "", kVermelho, 24, 2, 48, 0, 0);
  TracarCaminho(q.C(), "M4 4h16", kVermelho, 0, 2, 48, 0, 0);
  TracarCaminho(q.C(), "M4 4h16", kVermelho, 24, 0, 48, 0, 0);
  TracarCaminho(q.C(), "não é caminho", kVermelho, 24, 2, 48, 0, 0);
  EXPECT_TRUE(q.Intocado(0, 0, 80, 40));
  q.GravarSeFalhou("caminho");
}

TEST(Desenho, MarcaDeCheckOcupaALarguraCentradaNaVertical) {
  TQuadro q(60, 60);
  const TRetangulo r{16, 10, 44, 50};  // 28 wide: 2 pixels per grid unit
  MarcaDeCheck(q.C(), r, kVermelho, 3);
  // The grid's (10, 17) corner lands at (16 + 10, 30 + 10); the mark's ends at the sides.
  EXPECT_LT(q.Regiao(25, 39, 27, 41).Media[1], 60);
  EXPECT_LT(q.Regiao(16, 29, 18, 31).Media[1], 160);
  EXPECT_LT(q.Regiao(42, 19, 44, 21).Media[1], 160);
  EXPECT_TRUE(q.Intocado(0, 0, 60, 16));
  EXPECT_TRUE(q.Intocado(0, 44, 60, 60));
  q.GravarSeFalhou("check");
}

TEST(Desenho, Degrades) {
  TQuadro q(40, 100, kCinza);
  RetanguloDegrade(q.C(), TRetangulo{0, 0, 20, 100}, 0, kVermelho, kAzul, TRetangulo{0, 30, 20, 70});
  EXPECT_TRUE(q.Regiao(0, 0, 20, 29).Igual(kVermelho));  // clamped above the band
  EXPECT_TRUE(q.Regiao(0, 72, 20, 100).Igual(kAzul));    // and below it
  EXPECT_NEAR(q.Regiao(0, 49, 20, 51).Media[0], 127, 8);
  DegradeVertical(q.C(), TRetangulo{20, 0, 40, 100}, clBlack, 255, 0);
  EXPECT_LT(q.Regiao(20, 0, 40, 2).Media[0], 8);            // opaque at the top
  EXPECT_TRUE(q.Regiao(20, 98, 40, 100).Igual(kCinza, 3));  // transparent at the bottom
  EXPECT_NEAR(q.Regiao(20, 49, 40, 51).Media[0], 64, 6);    // half of grey 128
  TQuadro q2(20, 20, kCinza);
  DegradeVertical(q2.C(), TRetangulo{0, 0, 20, 20}, clBlack, 0, 0);
  RetanguloDegrade(q2.C(), TRetangulo{0, 0, 20, 20}, 0, kVermelho, kAzul, TRetangulo{});
  EXPECT_TRUE(q2.Intocado(0, 0, 20, 20));
  q.GravarSeFalhou("degrades");
}

// ---- The bridge ----

void DesenharAmostra(TCanvas& AC) {
  RetanguloArredondado(AC, TRetangulo{3, 3, 37, 27}, 6, 2, kAzul, kVermelho);
  Circulo(AC, 20, 20, clBlack, 12);
  DesenharElevacao(AC, TRetangulo{10, 8, 30, 20}, 4, clBlack, 2);
}

TEST(Desenho, CaminhoDeCopiaDesenhaOMesmoQueODireto) {
  TQuadro direto(40, 30), copia(40, 30, clWhite, false);
  EXPECT_TRUE(BufferDireto(&direto.B()));
  EXPECT_FALSE(BufferDireto(&copia.B()));
  DesenharAmostra(direto.C());
  DesenharAmostra(copia.C());
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 40; ++x) ASSERT_EQ(direto.Cor(x, y), copia.Cor(x, y)) << x << "," << y;
}

TEST(Desenho, OrigemERecorteDoCanvasValemNosDoisCaminhos) {
  for (bool direto : {true, false}) {
    TQuadro q(60, 40, clWhite, direto);
    q.C().SetOrigem({20, 10});
    q.C().Recortar(TRetangulo{0, 0, 20, 10});  // logical: device (20, 10)–(40, 20)
    RetanguloArredondado(q.C(), TRetangulo{-20, -10, 40, 30}, 0, 0, clNone, kVermelho);
    EXPECT_TRUE(q.Regiao(20, 10, 40, 20).Igual(kVermelho)) << direto;
    EXPECT_TRUE(q.Intocado(0, 0, 60, 10)) << direto;
    EXPECT_TRUE(q.Intocado(0, 20, 60, 40)) << direto;
    EXPECT_TRUE(q.Intocado(0, 0, 20, 40)) << direto;
    EXPECT_TRUE(q.Intocado(40, 0, 60, 40)) << direto;
  }
}

TEST(Desenho, RetanguloVazioOuForaDoRecorteNaoAbreAPonte) {
  TQuadro q(10, 10);
  motor::TSuperficie* tela = nullptr;
  EXPECT_FALSE(IniciarDesenho(q.C(), TRetangulo{5, 5, 5, 9}, 0, tela));
  EXPECT_FALSE(IniciarDesenho(q.C(), TRetangulo{20, 20, 30, 30}, 1, tela));
  EXPECT_EQ(tela, nullptr);
}

// ---- Shadows ----

TEST(Desenho, Erf) {
  EXPECT_NEAR(ErfAproximada(0), 0, 1e-9);
  EXPECT_NEAR(ErfAproximada(1), 0.8427008, 5e-7);
  EXPECT_NEAR(ErfAproximada(-1), -ErfAproximada(1), 1e-12);
  EXPECT_NEAR(ErfAproximada(3), 0.9999779, 5e-7);
}

TEST(Desenho, PredefinicoesDeElevacao) {
  const TSombraCssC zero = SombraDeElevacao(0, clBlack);
  EXPECT_EQ(zero.DeslocY, 0);
  EXPECT_EQ(zero.Desfoque, 0);
  EXPECT_EQ(zero.Opacidade, 0);
  struct Caso {
    int Nivel, Desloc, Desfoque;
  } casos[] = {{1, 2, 2}, {2, 3, 4}, {3, 5, 6}, {4, 8, 10}};
  for (const Caso& c : casos) {
    const TSombraCssC s = SombraDeElevacao(c.Nivel, kAzul);
    EXPECT_EQ(s.DeslocX, 0);
    EXPECT_EQ(s.DeslocY, c.Desloc) << c.Nivel;
    EXPECT_EQ(s.Desfoque, c.Desfoque) << c.Nivel;
    EXPECT_EQ(s.Espalhe, 0);
    EXPECT_EQ(s.Cor, kAzul);
  }
  // Level 1 by hand: six layers give m = 0.98039 × 0.97647^5 = 0.87035; σ = 1 and e = 2 give
  // P = ½ (1 − erf(−1.5 / √2)) = 0.93319; (1 − m) / P = 0.13893.
  EXPECT_NEAR(SombraDeElevacao(1, clBlack).Opacidade, 0.13893, 2e-4);
  // At a window factor of 1.5 the offsets and blur are scaled, the layer count is not.
  const double antes = TrocarFatorJanela(nullptr, 1.5);
  const TSombraCssC s = SombraDeElevacao(4, clBlack);
  RestaurarFatorJanela(antes);
  EXPECT_EQ(s.DeslocY, 12);
  EXPECT_EQ(s.Desfoque, 14);  // round(18 × 0.8)
}

TEST(Desenho, MargensDaSombra) {
  TSombraCssC s;
  s.DeslocX = 3, s.DeslocY = 8, s.Desfoque = 10, s.Espalhe = 2;
  EXPECT_EQ(MargensDaSombra(s), (TRetangulo{15, 10, 21, 26}));  // b = ceil(15) + 2 + 1 = 18
}

TEST(Desenho, ElevacaoZeroNaoDesenhaEQuatroCaiParaBaixo) {
  TQuadro q(100, 100);
  const TRetangulo card{30, 30, 70, 60};
  DesenharElevacao(q.C(), card, 4, clBlack, 0);
  EXPECT_TRUE(q.Intocado(0, 0, 100, 100));
  DesenharElevacao(q.C(), card, 4, clBlack, 4);
  const double abaixo = q.Regiao(40, 62, 60, 66).Media[0], acima = q.Regiao(40, 24, 60, 28).Media[0];
  EXPECT_LT(abaixo, 235);                   // the shadow shows below the box, offset 8 down
  EXPECT_GT(acima, abaixo + 15);            // and much less above it
  EXPECT_TRUE(q.Intocado(36, 36, 64, 54));  // the inside is left for the box
  EXPECT_TRUE(q.Intocado(0, 0, 100, 8));    // nothing beyond the margins
  q.GravarSeFalhou("elevacao");
}

TEST(Desenho, SombraCacheadaTemOMesmoAspectoDaDoMotor) {
  TQuadro motorizada(100, 100), cacheada(100, 100);
  const TRetangulo card{25, 25, 75, 65};
  const TSombraCssC s = SombraDeElevacao(3, clBlack);
  DesenharSombraCss(motorizada.C(), card, 6, s);
  DesenharSombraCacheada(cacheada.C(), card, 6, s);
  struct R {
    int X0, Y0, X1, Y1;
  } regioes[] = {{35, 66, 65, 70}, {35, 70, 65, 76}, {76, 35, 80, 55}, {18, 35, 24, 55}, {35, 18, 65, 24}};
  for (const R& r : regioes)
    EXPECT_NEAR(motorizada.Regiao(r.X0, r.Y0, r.X1, r.Y1).Media[0], cacheada.Regiao(r.X0, r.Y0, r.X1, r.Y1).Media[0], 6)
        << r.X0 << "," << r.Y0;
  EXPECT_TRUE(cacheada.Intocado(33, 33, 67, 57));
  motorizada.GravarSeFalhou("sombra-motor");
  cacheada.GravarSeFalhou("sombra-cacheada");
}

TEST(Desenho, CacheDeSombrasGuardaDezesseisEmOrdemDeChegada) {
  TQuadro q(200, 200);
  TSombraCssC s = SombraDeElevacao(2, clBlack);
  auto desenhar = [&](int ALargura) { DesenharSombraCacheada(q.C(), TRetangulo{20, 20, 20 + ALargura, 60}, 4, s); };
  for (int i = 0; i < 16; ++i) desenhar(40 + i);
  auto chaves = ChavesDaCacheDeSombras();
  ASSERT_EQ(chaves.size(), 16u);
  EXPECT_EQ(chaves.front().W, 40);
  desenhar(40);  // a hit does not reorder
  EXPECT_EQ(ChavesDaCacheDeSombras(), chaves);
  desenhar(100);  // the 17th distinct key evicts the first computed
  chaves = ChavesDaCacheDeSombras();
  ASSERT_EQ(chaves.size(), 16u);
  EXPECT_EQ(chaves.front().W, 41);
  EXPECT_EQ(chaves.back().W, 100);
  // The key counts the colour, the opacity in thousandths and a radius below 1 as 0.
  EXPECT_EQ(chaves.back().Cor, 0u);
  EXPECT_EQ(chaves.back().Opacidade, static_cast<int>(std::lround(s.Opacidade * 1000)));
  s.Opacidade = 0.0004f;  // rounds to 0 thousandths: nothing drawn, nothing cached
  desenhar(120);
  EXPECT_EQ(ChavesDaCacheDeSombras().back().W, 100);
}

}  // namespace
