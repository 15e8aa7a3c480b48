// The glide on a clock of the test's: every step is 16 ms of that clock, never of the machine's.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "controles/lista/Inercia.h"

namespace {

using std::chrono::milliseconds;
constexpr auto kPasso = TInerciaC::kIntervalo;

struct Inercia : ::testing::Test {
  TRelogioFalso Relogio{std::chrono::hours(1)};
  TInerciaC Deslize;
  // Steps one interval at a time until the glide ends; the pixels of every step.
  std::vector<int> PassosAteParar() {
    std::vector<int> passos;
    for (int i = 0; i < 1000 && Deslize.Ativa(); ++i) {
      Relogio.Avancar(kPasso);
      const int p = Deslize.Avancar(Relogio.Agora());
      if (p != 0) passos.push_back(p);
    }
    return passos;
  }
};

int Soma(const std::vector<int>& AV) {
  int s = 0;
  for (int p : AV) s += p;
  return s;
}

}  // namespace

TEST_F(Inercia, DesaceleraUmDecimoPorPassoEParaAbaixoDeSeisDecimos) {
  struct TCaso {
    double Velocidade;
    int Passos;
    int Pixels;
    std::vector<int> Primeiros;
  };
  const TCaso casos[] = {
      {10, 26, 85, {9, 8, 7, 7, 6, 5, 5, 4}},  // rounded to nearest, ties to even
      {-10, 26, -85, {-9, -8, -7, -7, -6, -5, -5, -4}},
      {3, 15, 22, {3, 2, 2, 2, 2, 2, 1}},  // 2.7 → 3, 2.43 → 2, …, 1.5943… → 2, 1.43… → 1
      {0.66, 0, 0, {}},                    // 0.594 is already below the minimum
  };
  for (const TCaso& c : casos) {
    Deslize.Lancar(c.Velocidade, Relogio.Agora());
    ASSERT_TRUE(Deslize.Ativa()) << c.Velocidade;
    const std::vector<int> passos = PassosAteParar();
    EXPECT_EQ(int(passos.size()), c.Passos) << c.Velocidade;
    EXPECT_EQ(Soma(passos), c.Pixels) << c.Velocidade;
    EXPECT_EQ(std::vector<int>(passos.begin(), passos.begin() + std::min(passos.size(), c.Primeiros.size())),
              c.Primeiros)
        << c.Velocidade;
    EXPECT_FALSE(Deslize.Ativa()) << c.Velocidade;
    EXPECT_EQ(Deslize.Velocidade(), 0) << c.Velocidade;
  }
}

TEST_F(Inercia, CadaPassoEsperaSeuIntervaloEUmAtrasoTomaOsQueFaltaram) {
  Deslize.Lancar(10, Relogio.Agora());
  EXPECT_EQ(Deslize.Avancar(Relogio.Agora()), 0) << "no step at the start";
  Relogio.Avancar(kPasso - milliseconds(1));
  EXPECT_EQ(Deslize.Avancar(Relogio.Agora()), 0) << "nor a millisecond before the interval";
  EXPECT_TRUE(Deslize.Ativa());
  EXPECT_EQ(Deslize.Velocidade(), 10);
  Relogio.Avancar(milliseconds(1));
  EXPECT_EQ(Deslize.Avancar(Relogio.Agora()), 9);
  // Three intervals late: three steps at once, and the cadence is kept (the next one falls due
  // at the fourth interval, not one interval after this call).
  Relogio.Avancar(kPasso * 3 + milliseconds(10));
  EXPECT_EQ(Deslize.Avancar(Relogio.Agora()), 8 + 7 + 7);
  EXPECT_NEAR(Deslize.Velocidade(), 10 * std::pow(0.9, 4), 1e-9);
  Relogio.Avancar(kPasso - milliseconds(10));
  EXPECT_EQ(Deslize.Avancar(Relogio.Agora()), 6);
  // A long stall: the rest of the glide in one call, which ends it.
  Relogio.Avancar(std::chrono::seconds(1));
  EXPECT_EQ(Deslize.Avancar(Relogio.Agora()), 85 - 9 - 8 - 7 - 7 - 6);
  EXPECT_FALSE(Deslize.Ativa());
}

TEST_F(Inercia, PararEncerraERelancarRecomecaDoInstanteDado) {
  Deslize.Lancar(10, Relogio.Agora());
  Relogio.Avancar(kPasso);
  EXPECT_EQ(Deslize.Avancar(Relogio.Agora()), 9);
  Deslize.Parar();
  EXPECT_FALSE(Deslize.Ativa());
  EXPECT_EQ(Deslize.Velocidade(), 0);
  Relogio.Avancar(kPasso * 5);
  EXPECT_EQ(Deslize.Avancar(Relogio.Agora()), 0) << "a stopped glide moves nothing";
  // Launched again, it counts from the new instant: what passed while stopped is not owed.
  Deslize.Lancar(-10, Relogio.Agora());
  EXPECT_EQ(Deslize.Avancar(Relogio.Agora()), 0);
  Relogio.Avancar(kPasso);
  EXPECT_EQ(Deslize.Avancar(Relogio.Agora()), -9);
}
