/*
 * Tests for a tick dispatcher that calls registered animation steps with the current clock time. A
 * fake clock is installed for each test, so every tick sees a known time. The tests check four
 * things: steps are de-duplicated by object and method, a step drops out when it returns false or
 * throws, a step leaves when its component is destroyed, and the timer runs only while some step
 * is registered.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "controles/animacao/Metronomo.h"
#include "controles/animacao/Relogio.h"

namespace {

// An animated thing with two steps, recording the times it was called with.
class TAnimado : public TComponente {
public:
  explicit TAnimado(TComponente* ADono = nullptr) : TComponente(ADono) {}
  // The time is recorded and the hook runs before any throw, so a failing step still appears as
  // called; the return value decides whether it stays registered.
  bool Passo(std::int64_t AAgora) {
    Chamadas.push_back(AAgora);
    if (AoPassar) AoPassar();
    if (Falhar) throw std::runtime_error("falhou");
    return Continuar;
  }
  bool Outro(std::int64_t AAgora) {
    Outras.push_back(AAgora);
    return true;
  }
  // P and O bind different methods of the same object, so they count as distinct steps, while two
  // calls to P compare equal.
  TPassoDeAnimacaoC P() { return TPassoDeAnimacaoC::De<&TAnimado::Passo>(this); }
  TPassoDeAnimacaoC O() { return TPassoDeAnimacaoC::De<&TAnimado::Outro>(this); }
  std::vector<std::int64_t> Chamadas, Outras;
  bool Continuar = true;
  bool Falhar = false;
  std::function<void()> AoPassar;
};

}  // namespace

class MetronomoTeste : public ::testing::Test {
protected:
  void SetUp() override { DefinirRelogio(&Relogio); }
  // Clears the global clock so it never points at a destroyed fixture member.
  void TearDown() override { DefinirRelogio(nullptr); }
  // Starts at 1000 ms, which is why registering stamps UltimaAtividade with 1000.
  TRelogioFalso Relogio{std::chrono::milliseconds(1000)};
};

TEST_F(MetronomoTeste, UmaEntradaPorPassoEORelogioParaComOUltimo) {
  TMetronomoC m(nullptr);
  TAnimado a, b;
  EXPECT_FALSE(m.Ativo()) << "idle without steps";
  m.Inscrever(a.P());
  m.Inscrever(a.P());
  EXPECT_EQ(m.Quantidade(), 1) << "the same step twice is one entry";
  m.Inscrever(a.O());
  m.Inscrever(b.P());
  EXPECT_EQ(m.Quantidade(), 3) << "another method or another object is another step";
  // Indices follow registration order: a.P is 0, a.O is 1, b.P is 2.
  EXPECT_EQ(m.Indice(b.P()), 2);
  EXPECT_TRUE(m.Ativo());
  EXPECT_EQ(UltimaAtividade(), 1000) << "registering is a sign of life";

  Relogio.Definir(std::chrono::milliseconds(1016));
  m.Pulsar();
  EXPECT_EQ(a.Chamadas, std::vector<std::int64_t>{1016});
  EXPECT_EQ(UltimaAtividade(), 1016) << "every tick is a sign of life";

  a.Continuar = false;
  Relogio.Definir(std::chrono::milliseconds(1032));
  m.Pulsar();
  EXPECT_EQ(m.Indice(a.P()), -1) << "a step returning false goes";
  // Only a.P left; a.O and b.P remain.
  EXPECT_EQ(m.Quantidade(), 2);
  m.Soltar(a.O());
  EXPECT_TRUE(m.Ativo());
  b.Continuar = false;
  m.Pulsar();
  EXPECT_EQ(m.Quantidade(), 0);
  EXPECT_FALSE(m.Ativo()) << "the timer stops with the last step";
}

TEST_F(MetronomoTeste, PassosDeUmComponenteDestruidoSaem) {
  TMetronomoC m(nullptr);
  TAnimado fica;
  auto* vai = new TAnimado();
  m.Inscrever(vai->P());
  m.Inscrever(fica.P());
  m.Inscrever(vai->O());
  delete vai;  // never released its steps
  // Both of vai's steps went with it, leaving fica alone at index 0.
  EXPECT_EQ(m.Quantidade(), 1);
  EXPECT_EQ(m.Indice(fica.P()), 0);
  EXPECT_TRUE(m.Ativo());
  m.Pulsar();  // must not call into the destroyed object
  EXPECT_EQ(fica.Chamadas.size(), 1u);

  auto* ultimo = new TAnimado();
  m.Soltar(fica.P());
  m.Inscrever(ultimo->P());
  delete ultimo;
  EXPECT_FALSE(m.Ativo()) << "the last step gone with its component stops the timer";

  // A released step withdraws the notification: destroying the object later is harmless.
  auto* solto = new TAnimado();
  m.Inscrever(solto->P());
  m.Soltar(solto->P());
  delete solto;
  EXPECT_EQ(m.Quantidade(), 0);
}

TEST_F(MetronomoTeste, OTickTrabalhaNumaCopiaEUmErroSoltaOPasso) {
  TMetronomoC m(nullptr);
  TAnimado a, b, c, novo;
  m.Inscrever(a.P());
  m.Inscrever(b.P());
  m.Inscrever(c.P());
  // The first step releases the second and registers a new one during the tick.
  a.AoPassar = [&] {
    // Runs inside a's step, mid-tick, so the tick must not call b nor the newly added step.
    m.Soltar(b.P());
    m.Inscrever(novo.P());
    a.AoPassar = nullptr;
  };
  m.Pulsar();
  EXPECT_EQ(b.Chamadas.size(), 0u) << "released during the tick: not called";
  EXPECT_EQ(c.Chamadas.size(), 1u);
  EXPECT_EQ(novo.Chamadas.size(), 0u) << "registered during the tick: waits for the next one";
  m.Pulsar();
  EXPECT_EQ(novo.Chamadas.size(), 1u);

  // An error: the step goes, the error reaches the caller, the rest of this tick is skipped.
  a.Falhar = true;
  EXPECT_THROW(m.Pulsar(), std::runtime_error);
  EXPECT_EQ(m.Indice(a.P()), -1);
  // Two earlier ticks called c; the throwing third tick stopped before reaching it.
  EXPECT_EQ(c.Chamadas.size(), 2u) << "after the failing step nothing more ran in that tick";
  m.Pulsar();
  EXPECT_EQ(c.Chamadas.size(), 3u);
}

TEST_F(MetronomoTeste, OModuloCriaUmMetronomoEORelogioCorreNoLaco) {
  TAnimado a;
  InscreverPasso(a.P());
  InscreverPasso(a.P());
  ASSERT_NE(::Metronomo(), nullptr);
  // Registering twice through the module still yields one entry, the last one added.
  EXPECT_EQ(::Metronomo()->Indice(a.P()), ::Metronomo()->Quantidade() - 1);
  EXPECT_TRUE(::Metronomo()->Ativo());
  SoltarPasso(a.P());
  EXPECT_EQ(::Metronomo()->Indice(a.P()), -1);
}
