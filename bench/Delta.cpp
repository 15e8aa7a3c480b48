// Deltas of the executable: what travels and how long the application takes.
//   - a real pair, when ORBANTA_DELTA_VELHO and ORBANTA_DELTA_NOVO name two builds of one
//     program (for instance orbanta-diagnostico.exe from two commits with a small change):
//     delta size over package size (the package estimated as the new file deflated at level
//     9, as a ZIP stores it);
//   - a 20 MB executable with one changed function: built from this build's own programs
//     repeated up to 20 MB, with 200 bytes changed in the middle and 64 bytes inserted
//     there (what a recompiled function does to the code after it). Delta over package, the
//     time to apply the delta, and the time to download the package at 10 Mbit/s for
//     comparison. Goals: delta at most 10 % of the package for a small change; applying a
//     20 MB delta under one second.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "RelatorioComTempos.h"
#include "plataforma/Arquivos.h"
#include "plataforma/DeltaZstd.h"
#include "plataforma/Gzip.h"

namespace fs = std::filesystem;

namespace {

constexpr std::size_t kTamanho = 20u << 20;

struct TPar {
  TBytes Velho, Novo, Delta;
};

TPar ParSintetico() {
  TBytes fonte;
  for (const char* nome : {"orbanta-diagnostico", "OrbantaAtualizacao", "orbanta-servico-versoes"}) {
    const auto lido = TArquivos::LerTudo(fs::path(ORBANTA_BUILD) / nome);
    if (lido) fonte.insert(fonte.end(), lido->begin(), lido->end());
  }
  if (fonte.empty()) fonte.assign(4096, 0x90);
  TPar par;
  while (par.Velho.size() < kTamanho)
    par.Velho.insert(par.Velho.end(), fonte.begin(),
                     fonte.begin() + std::ptrdiff_t(std::min(fonte.size(), kTamanho - par.Velho.size())));
  par.Novo = par.Velho;
  const std::size_t meio = kTamanho / 2;
  for (std::size_t i = meio; i < meio + 200; ++i) par.Novo[i] ^= 0x33;
  par.Novo.insert(par.Novo.begin() + std::ptrdiff_t(meio + 200), 64, 0xCC);
  return par;
}

void Relatar(const char* ANome, const TPar& APar) {
  const std::size_t pacote = TGzip::Comprimir(APar.Novo, 9).size();
  std::printf("%s: executável %zu bytes, pacote ~%zu bytes, delta %zu bytes: %.2f %% do pacote\n", ANome,
              APar.Novo.size(), pacote, APar.Delta.size(), 100.0 * double(APar.Delta.size()) / double(pacote));
  std::printf("%s: o pacote a 10 Mbit/s leva %.2f s; o delta, %.3f s\n", ANome, double(pacote) * 8 / 10e6,
              double(APar.Delta.size()) * 8 / 10e6);
}

TPar& Sintetico() {
  static TPar par = [] {
    TPar p = ParSintetico();
    p.Delta = TDeltaZstd::Criar(p.Velho, p.Novo).Valor();
    return p;
  }();
  return par;
}

void BM_AplicarDelta20MB(benchmark::State& AEstado) {
  const TPar& par = Sintetico();
  for (auto _ : AEstado) {
    auto novo = TDeltaZstd::Aplicar(par.Velho, par.Delta, par.Velho.size() * 8 + (1u << 20));
    if (!novo || novo->size() != par.Novo.size()) AEstado.SkipWithError("o delta não se aplicou");
    benchmark::DoNotOptimize(novo);
  }
}
BENCHMARK(BM_AplicarDelta20MB)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  const char* velho = std::getenv("ORBANTA_DELTA_VELHO");
  const char* novo = std::getenv("ORBANTA_DELTA_NOVO");
  if (velho && novo) {
    TPar real{TArquivos::LerTudo(velho).Valor(), TArquivos::LerTudo(novo).Valor(), {}};
    real.Delta = TDeltaZstd::Criar(real.Velho, real.Novo).Valor();
    Relatar("par real", real);
  } else {
    std::printf("par real: defina ORBANTA_DELTA_VELHO e ORBANTA_DELTA_NOVO (dois builds do mesmo programa)\n");
  }
  Relatar("20 MB com uma função trocada", Sintetico());
  TRelatorioComTempos relatorio;
  benchmark::RunSpecifiedBenchmarks(&relatorio);
  benchmark::Shutdown();
  return 0;
}
