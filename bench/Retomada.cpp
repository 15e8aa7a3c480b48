// A 50 MB package whose first download is cut at 90 %: the bytes the server sends for the
// second download (TCDownload continues from the partial file) against the package's size,
// and the second download's time against a whole download of the same file in the same run.
// Prints both ratios at the end (goal for the bytes: about 0.10).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <random>

#include "atualizacao/cDownload.h"
#include "atualizacao/cDownloadParcial.h"
#include "bench/PacoteServido.h"
#include "bench/RelatorioComTempos.h"

namespace fs = std::filesystem;

namespace {

constexpr std::int64_t kTamanho = 50ll * 1024 * 1024;
constexpr std::int64_t kCorte = kTamanho * 9 / 10;

TPacoteServido& Ambiente() {
  static TPacoteServido ambiente("orbanta-bench-retomada-XXXXXX", [](const fs::path& APacote) {
    std::string dados(std::size_t(kTamanho), '\0');
    std::mt19937_64 gerador(3);
    for (auto& c : dados) c = char(gerador());
    std::FILE* f = std::fopen(APacote.c_str(), "wb");
    std::fwrite(dados.data(), 1, dados.size(), f);
    std::fclose(f);
  });
  return ambiente;
}

bool Baixar(TCDownload& ADownload) {
  bool sucesso = false;
  ADownload.SetOnTerminarDownload([&](bool, bool ASucesso, const std::string&) {
    sucesso = ASucesso;
    TLacoEventos::Atual().Terminar();
  });
  auto& laco = TLacoEventos::Atual();
  laco.Reiniciar();
  ADownload.Baixar(Ambiente().Url());
  if (!laco.Terminado()) laco.Executar();
  return sucesso;
}

double gFracao = 0;

// Each iteration: a download cut at 90 % (not timed), then the one that continues it (timed).
void BM_SegundaExecucaoAposCorte(benchmark::State& AEstado) {
  TCDownload download(nullptr);
  download.SetPastaBase(Ambiente().Raiz / "destino");
  auto& servico = *Ambiente().Servico;
  std::int64_t bytes = 0;
  for (auto _ : AEstado) {
    AEstado.PauseTiming();
    fs::remove(Ambiente().Raiz / "destino" / "Pacote.zip");
    servico.CortarNoByte(kCorte);
    if (Baixar(download)) AEstado.SkipWithError("o corte não interrompeu o download");
    servico.CortarNoByte(-1);
    const std::int64_t antes = servico.BytesDePacotes();
    AEstado.ResumeTiming();
    if (!Baixar(download)) AEstado.SkipWithError("a segunda execução falhou");
    bytes += servico.BytesDePacotes() - antes;
  }
  gFracao = double(bytes) / double(AEstado.iterations()) / double(kTamanho);
  AEstado.counters["bytes_segunda"] = benchmark::Counter(double(bytes), benchmark::Counter::kAvgIterations);
  AEstado.counters["fracao"] = gFracao;
}

void BM_DownloadInteiro(benchmark::State& AEstado) {
  TCDownload download(nullptr);
  download.SetPastaBase(Ambiente().Raiz / "destino");
  for (auto _ : AEstado) {
    AEstado.PauseTiming();
    fs::remove(Ambiente().Raiz / "destino" / "Pacote.zip");
    AEstado.ResumeTiming();
    if (!Baixar(download)) AEstado.SkipWithError("o download falhou");
  }
}

BENCHMARK(BM_SegundaExecucaoAposCorte)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(BM_DownloadInteiro)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  Ambiente();
  TRelatorioComTempos relator;
  benchmark::RunSpecifiedBenchmarks(&relator);
  double segunda = 0, inteiro = 0;
  for (const auto& [nome, tempo] : relator.Tempos) {
    if (nome.rfind("BM_SegundaExecucaoAposCorte", 0) == 0) segunda = tempo;
    if (nome.rfind("BM_DownloadInteiro", 0) == 0) inteiro = tempo;
  }
  std::printf("bytes enviados na segunda execução / tamanho do pacote (50 MB, corte a 90 %%): %.3f\n", gFracao);
  if (segunda > 0 && inteiro > 0)
    std::printf("tempo da segunda execução / download inteiro: %.2f\n", segunda / inteiro);
  return 0;
}
