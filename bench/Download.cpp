// Downloading a 200 MB package from a server on the loopback interface: TCDownload (with
// its event loop delivering the progress events) against curl on the same server, in the
// same run. Prints the ratio of their mean times at the end (above 1: TCDownload is slower).
#include <benchmark/benchmark.h>

#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>

#include "atualizacao/cDownload.h"
#include "bench/PacoteServido.h"
#include "bench/RelatorioComTempos.h"

extern char** environ;
namespace fs = std::filesystem;

namespace {

constexpr std::uintmax_t kTamanho = 200ull * 1024 * 1024;

TPacoteServido& Ambiente() {
  // Sparse: the server reads it from memory, so the figure is the client's.
  static TPacoteServido ambiente("orbanta-bench-download-XXXXXX", [](const fs::path& APacote) {
    std::fclose(std::fopen(APacote.c_str(), "wb"));
    fs::resize_file(APacote, kTamanho);
  });
  return ambiente;
}

void BM_TCDownload(benchmark::State& AEstado) {
  TCDownload download(nullptr);
  download.SetPastaBase(Ambiente().Raiz / "destino");
  bool sucesso = false;
  download.SetOnTerminarDownload([&](bool, bool ASucesso, const std::string&) {
    sucesso = ASucesso;
    TLacoEventos::Atual().Terminar();
  });
  std::int64_t eventos = 0;
  download.SetOnRecebeDados([&](const std::string&, std::int32_t, std::int64_t) { ++eventos; });
  auto& laco = TLacoEventos::Atual();
  for (auto _ : AEstado) {
    sucesso = false;
    laco.Reiniciar();
    download.Baixar(Ambiente().Url());
    if (!laco.Terminado()) laco.Executar();
    if (!sucesso) AEstado.SkipWithError("TCDownload falhou");
  }
  AEstado.SetBytesProcessed(std::int64_t(AEstado.iterations() * kTamanho));
  AEstado.counters["eventos"] = benchmark::Counter(double(eventos), benchmark::Counter::kAvgIterations);
}

void BM_Curl(benchmark::State& AEstado) {
  const fs::path destino = Ambiente().Raiz / "destino" / "curl.zip";
  std::vector<std::string> args = {"curl",          "-s", "-f", "-H", "Cache-Control: no-cache", "-o", destino.string(),
                                   Ambiente().Url()};
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  for (auto _ : AEstado) {
    pid_t pid;
    int estado = -1;
    if (posix_spawnp(&pid, "curl", nullptr, nullptr, argv.data(), environ) == 0) waitpid(pid, &estado, 0);
    if (estado != 0) AEstado.SkipWithError("curl falhou");
  }
  AEstado.SetBytesProcessed(std::int64_t(AEstado.iterations() * kTamanho));
}

BENCHMARK(BM_TCDownload)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);
BENCHMARK(BM_Curl)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  Ambiente();
  TRelatorioComTempos relator;
  benchmark::RunSpecifiedBenchmarks(&relator);
  double nosso = 0, curl = 0;
  for (const auto& [nome, tempo] : relator.Tempos) {
    if (nome.rfind("BM_TCDownload", 0) == 0) nosso = tempo;
    if (nome.rfind("BM_Curl", 0) == 0) curl = tempo;
  }
  if (nosso > 0 && curl > 0) std::printf("razão TCDownload/curl (200 MB): %.2f\n", nosso / curl);
  return 0;
}
