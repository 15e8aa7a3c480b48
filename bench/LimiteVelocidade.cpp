// The download speed cap, measured: TCDownload downloads from the test server on the loopback
// interface (which sends as fast as it can) with a cap of 500 KB/s and of 5 MB/s (KB = 1024
// bytes, as ORBANTA_LIMITE_KBPS counts them). Each download lasts about four seconds at the
// cap. Prints, for each cap, the measured throughput over the cap (goal: between 0.90 and
// 1.10).
#include <benchmark/benchmark.h>

#include <stdlib.h>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>

#include "ServidorTeste.h"
#include "atualizacao/cDownload.h"

namespace fs = std::filesystem;

namespace {

constexpr std::int64_t kSegundosPorDownload = 4;

struct TAmbiente {
  fs::path Raiz;
  std::unique_ptr<TServidorTeste> Servidor;
  TAmbiente() {
    std::string modelo = (fs::temp_directory_path() / "orbanta-bench-limite-XXXXXX").string();
    Raiz = mkdtemp(modelo.data());
    Servidor = TServidorTeste::Criar();
  }
  ~TAmbiente() {
    Servidor.reset();
    std::error_code ec;
    fs::remove_all(Raiz, ec);
  }
};

TAmbiente& Ambiente() {
  static TAmbiente ambiente;
  return ambiente;
}

std::map<std::int64_t, double> GRazoes;

void BM_DownloadComLimite(benchmark::State& AEstado) {
  const std::int64_t kbps = AEstado.range(0);
  const std::int64_t limite = kbps * 1024;
  const std::string nome = "pacote-" + std::to_string(kbps) + ".zip";
  const std::int64_t tamanho = limite * kSegundosPorDownload;
  Ambiente().Servidor->Publicar(nome, TBytes(std::size_t(tamanho), 0x5A));

  TCDownload download(nullptr);
  download.SetPastaBase(Ambiente().Raiz);
  download.SetLimiteBytesPorSegundo(limite);
  bool sucesso = false;
  std::string baixado;
  download.SetOnTerminarDownload([&](bool, bool ASucesso, const std::string& AArquivo) {
    sucesso = ASucesso;
    baixado = AArquivo;
    TLacoEventos::Atual().Terminar();
  });
  auto& laco = TLacoEventos::Atual();
  double segundos = 0;
  for (auto _ : AEstado) {
    sucesso = false;
    laco.Reiniciar();
    const auto inicio = std::chrono::steady_clock::now();
    download.Baixar(Ambiente().Servidor->Url("/" + nome));
    if (!laco.Terminado()) laco.Executar();
    segundos += std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count();
    if (!sucesso) AEstado.SkipWithError("o download falhou");
    std::error_code ec;
    fs::remove(baixado, ec);
  }
  const double taxa = double(tamanho) * double(AEstado.iterations()) / segundos;
  AEstado.SetBytesProcessed(tamanho * std::int64_t(AEstado.iterations()));
  AEstado.counters["razao"] = taxa / double(limite);
  GRazoes[kbps] = taxa / double(limite);
}

BENCHMARK(BM_DownloadComLimite)->Arg(500)->Arg(5 * 1024)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (!Ambiente().Servidor) {
    std::fprintf(stderr, "o servidor de teste não abriu uma porta\n");
    return 1;
  }
  benchmark::RunSpecifiedBenchmarks();
  for (const auto& [kbps, razao] : GRazoes)
    std::printf("limite de %lld KB/s: medido/limite = %.3f%s\n", static_cast<long long>(kbps), razao,
                razao >= 0.9 && razao <= 1.1 ? "" : "  (fora dos 10 %)");
  return 0;
}
