#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "plataforma/LimiteDeVelocidade.h"

using namespace std::chrono;

namespace {

// A sleeper that moves the fake clock by what it is asked, plus a lateness of its own (a
// loaded machine wakes a sleeping thread late).
class TEsperaFalsa : public IEspera {
public:
  TEsperaFalsa(TRelogioFalso& ARelogio, nanoseconds AAtraso) : FRelogio(ARelogio), FAtraso(AAtraso) {}
  void Esperar(nanoseconds ADuracao) override {
    ASSERT_GT(ADuracao.count(), 0);
    Maior = std::max(Maior, ADuracao);
    Total += ADuracao;
    FRelogio.Avancar(ADuracao + FAtraso);
  }
  nanoseconds Maior{0};
  nanoseconds Total{0};

private:
  TRelogioFalso& FRelogio;
  nanoseconds FAtraso;
};

struct TEntregue {
  nanoseconds Quando;
  std::size_t Bytes;
};

// Bytes handed on within every one-second window that starts at a delivery, after the first
// second: the largest such sum.
std::int64_t MaiorSegundo(const std::vector<TEntregue>& AEntregues) {
  std::int64_t maior = 0;
  const nanoseconds inicio = AEntregues.front().Quando;
  for (std::size_t i = 0; i < AEntregues.size(); ++i) {
    if (AEntregues[i].Quando < inicio + seconds(1)) continue;
    std::int64_t soma = 0;
    for (std::size_t j = i; j < AEntregues.size() && AEntregues[j].Quando < AEntregues[i].Quando + seconds(1); ++j)
      soma += std::int64_t(AEntregues[j].Bytes);
    maior = std::max(maior, soma);
  }
  return maior;
}

}  // namespace

// The network hands blocks over at a given pace; the pacer hands them on. Over any second
// after the first, no more than the cap (plus the pacer's stated excess, 5 per cent)
// goes through; over the whole run the rate is the cap when the network is faster, and the
// network's own when it is slower (the pacer adds no delay of its own); no single wait is longer than one
// piece's time, so a stop is heard promptly.
TEST(LimiteDeVelocidade, SegueOLimiteEmCadaSegundoENaMedia) {
  struct Caso {
    const char* nome;
    std::int64_t taxa;         // bytes per second
    std::size_t bloco;         // bytes the network hands over at once
    nanoseconds intervalo;     // time between the blocks' arrivals (0 = always ready)
    nanoseconds atrasoEspera;  // lateness of each wake-up
    std::int64_t total;        // bytes of the transfer
    bool redeMaisLenta;        // the network's own pace is below the cap
  };
  const Caso casos[] = {
      {"500 KiB/s, blocos de 16 KiB", 500 * 1024, 16 * 1024, 0ns, 0ns, 3 * 500 * 1024, false},
      {"5 MiB/s, blocos de 16 KiB", 5 * 1024 * 1024, 16 * 1024, 0ns, 0ns, 4 * 5 * 1024 * 1024, false},
      {"5 MiB/s, blocos de 1 MiB", 5 * 1024 * 1024, 1024 * 1024, 0ns, 0ns, 3 * 5 * 1024 * 1024, false},
      {"1 KiB/s, blocos de 16 KiB", 1024, 16 * 1024, 0ns, 0ns, 5 * 1024, false},
      {"taxa ímpar, blocos de 1 byte", 777, 1, 0ns, 0ns, 4 * 777, false},
      {"acordar atrasado não baixa a taxa", 500 * 1024, 16 * 1024, 0ns, 3ms, 4 * 500 * 1024, false},
      {"rede mais lenta que o limite", 500 * 1024, 16 * 1024, 64ms, 0ns, 3 * 256 * 1024, true},
      {"rede pouco mais rápida que o limite", 500 * 1024, 16 * 1024, 30ms, 0ns, 3 * 512 * 1024, false},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    TRelogioFalso relogio(seconds(100));
    TEsperaFalsa espera(relogio, c.atrasoEspera);
    TLimiteDeVelocidade limite(c.taxa, relogio, espera);
    EXPECT_LE(limite.ExcessoMaximo(), std::max<std::int64_t>(5, c.taxa * 5 / 100));

    std::vector<TEntregue> entregues;
    const std::vector<std::uint8_t> bloco(c.bloco, 7);
    std::int64_t enviados = 0;
    // The network keeps delivering while the pacer waits: block i is there from i × intervalo.
    const auto origem = relogio.Agora();
    for (std::int64_t i = 0; enviados < c.total; ++i) {
      if (relogio.Agora() < origem + c.intervalo * i) relogio.Definir((origem + c.intervalo * i).time_since_epoch());
      const std::size_t n = std::size_t(std::min<std::int64_t>(std::int64_t(c.bloco), c.total - enviados));
      ASSERT_TRUE(limite.Entregar(bloco.data(), n, [&](const std::uint8_t* ADados, std::size_t ATamanho) {
        EXPECT_EQ(ADados[0], 7);
        EXPECT_LE(ATamanho, limite.Pedaco());
        entregues.push_back({relogio.Agora().time_since_epoch(), ATamanho});
        return true;
      }));
      enviados += std::int64_t(n);
    }

    std::int64_t soma = 0;
    for (const auto& e : entregues) soma += std::int64_t(e.Bytes);
    EXPECT_EQ(soma, c.total);
    EXPECT_LE(MaiorSegundo(entregues), c.taxa + limite.ExcessoMaximo());
    // The long run: from the first delivery to the moment the last piece is paid for.
    const nanoseconds fim =
        entregues.back().Quando + nanoseconds(seconds(1)) * std::int64_t(entregues.back().Bytes) / c.taxa;
    if (c.redeMaisLenta) {
      // Only the last block's own smoothing comes after its arrival.
      const nanoseconds ultimaChegada =
          origem.time_since_epoch() + c.intervalo * ((c.total - 1) / std::int64_t(c.bloco));
      EXPECT_LE(fim, ultimaChegada + nanoseconds(seconds(1)) * std::int64_t(c.bloco) / c.taxa + 1ns);
    } else {
      const double segundos = duration<double>(fim - entregues.front().Quando).count();
      EXPECT_NEAR(double(c.total) / segundos, double(c.taxa), double(c.taxa) * 0.01);
    }
    EXPECT_LE(espera.Maior, nanoseconds(seconds(1)) * std::int64_t(limite.Pedaco()) / c.taxa + 1ns);
  }
}

// A pause of the network saves nothing up beyond the small allowance: what comes after it is
// paced from then on, never let through as a burst.
TEST(LimiteDeVelocidade, PausaNaoAcumulaCredito) {
  TRelogioFalso relogio;
  TEsperaFalsa espera(relogio, 0ns);
  const std::int64_t taxa = 100 * 1024;
  TLimiteDeVelocidade limite(taxa, relogio, espera);
  std::vector<TEntregue> entregues;
  const auto anotar = [&](const std::uint8_t*, std::size_t ATamanho) {
    entregues.push_back({relogio.Agora().time_since_epoch(), ATamanho});
    return true;
  };
  const std::vector<std::uint8_t> dados(std::size_t(taxa), 0);
  ASSERT_TRUE(limite.Entregar(dados.data(), dados.size(), anotar));
  relogio.Avancar(seconds(10));  // the server stalls
  const nanoseconds retomada = relogio.Agora().time_since_epoch();
  ASSERT_TRUE(limite.Entregar(dados.data(), dados.size(), anotar));
  std::int64_t noPrimeiroSegundo = 0;
  for (const auto& e : entregues)
    if (e.Quando >= retomada && e.Quando < retomada + seconds(1)) noPrimeiroSegundo += std::int64_t(e.Bytes);
  EXPECT_LE(noPrimeiroSegundo, taxa + limite.ExcessoMaximo());
  EXPECT_GE(entregues.back().Quando - retomada, milliseconds(950));
}

// A refused piece ends the delivery there: nothing after it is handed on, and no wait for it.
TEST(LimiteDeVelocidade, RecusaParaAEntrega) {
  TRelogioFalso relogio;
  TEsperaFalsa espera(relogio, 0ns);
  TLimiteDeVelocidade limite(1000, relogio, espera);
  ASSERT_EQ(limite.Pedaco(), 10u);
  const std::vector<std::uint8_t> dados(100, 1);
  std::size_t chamadas = 0, bytes = 0;
  EXPECT_FALSE(limite.Entregar(dados.data(), dados.size(), [&](const std::uint8_t*, std::size_t ATamanho) {
    bytes += ATamanho;
    return ++chamadas < 3;
  }));
  EXPECT_EQ(chamadas, 3u);
  EXPECT_EQ(bytes, 30u);
  EXPECT_EQ(espera.Total, 20ms);
}
