// Version reading of a folder of 200 executables of 20 MB each: time and bytes read per
// file, next to a reader that loads each whole file (the peer). The files are written
// sparse into a temporary folder (the 20 MB are mostly a hole in the code section, as
// the version resource sits after the code) and removed at the end.
//
// The files are in the page cache after the first pass, so the figures measure the
// reader's own work and the amount of data it asks for, not the disk.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "atualizacao/ArquivosInfo.h"
#include "atualizacao/uPlataformaAtualizacao.h"
#include "ferramentas/pe/PeEscritor.h"
#include "plataforma/Arquivos.h"
#include "plataforma/VersaoPE.h"

namespace fs = std::filesystem;

namespace {

constexpr int kArquivos = 200;
constexpr std::uint64_t kTamanho = 20ull << 20;

class TPastaDeExecutaveis {
public:
  TPastaDeExecutaveis() {
    std::string m = (fs::temp_directory_path() / "orbanta-bench-pe-XXXXXX").string();
    if (!::mkdtemp(m.data())) return;
    FPasta = m;
    for (int i = 0; i < kArquivos; ++i) {
      auto d = TDescricaoPE::Programa("Vardeon Sistemas Ltda.", "Orbanta" + std::to_string(i),
                                      std::to_string(800 + i) + ".0.0.0", i % 2 == 0);
      d.TamanhoMinimo = kTamanho;
      const fs::path p = FPasta / ("Programa" + std::to_string(i) + ".exe");
      if (!TEscritorPE::Gravar(p, d)) {
        FArquivos.clear();
        return;
      }
      FArquivos.push_back(p);
    }
    // Written back to disk now, so that their pages can be dropped from the cache later.
    ::sync();
  }

  // Drops this folder's files (and nothing else) from the page cache.
  void EsfriarCache() const {
    for (const auto& p : FArquivos) {
      const int fd = ::open(p.c_str(), O_RDONLY | O_CLOEXEC);
      if (fd < 0) continue;
      ::posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
      ::close(fd);
    }
  }
  ~TPastaDeExecutaveis() {
    std::error_code e;
    if (!FPasta.empty()) fs::remove_all(FPasta, e);
  }
  const std::vector<fs::path>& Arquivos() const { return FArquivos; }

private:
  fs::path FPasta;
  std::vector<fs::path> FArquivos;
};

TPastaDeExecutaveis* GPasta = nullptr;

double Microssegundos(std::chrono::steady_clock::time_point ADesde) {
  return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - ADesde).count();
}

bool Pronta(benchmark::State& AState) {
  if (GPasta && GPasta->Arquivos().size() == kArquivos) return true;
  AState.SkipWithError("não foi possível gerar os executáveis");
  return false;
}

// The version reader alone: open, read the version block, take the first translation's
// product name. Counts the bytes it read.
void BM_LeitorDeVersao(benchmark::State& AState) {
  if (!Pronta(AState)) return;
  std::uint64_t bytes = 0, arquivos = 0;
  const auto inicio = std::chrono::steady_clock::now();
  for (auto _ : AState) {
    for (const auto& p : GPasta->Arquivos()) {
      auto arquivo = TArquivoLeitura::Criar(p);
      const TBytes bloco = TVersaoPE::LerBloco(arquivo.Valor());
      const auto t = TVersaoPE::Traducoes(bloco);
      char chave[64];
      std::snprintf(chave, sizeof chave, "\\StringFileInfo\\%04x%04x\\ProductName", t.at(0) & 0xFFFF, t.at(0) >> 16);
      benchmark::DoNotOptimize(TVersaoPE::Texto(bloco, chave));
      bytes += arquivo->BytesLidos();
      ++arquivos;
    }
  }
  AState.SetItemsProcessed(std::int64_t(arquivos));
  AState.counters["bytes_lidos_por_arquivo"] = double(bytes) / double(arquivos);
  AState.counters["us_por_arquivo"] = Microssegundos(inicio) / double(arquivos);
}

// The same with the folder's pages dropped from the cache before every pass, so the
// headers, the resource directory and the version block come from the disk. (Most of each
// file is a hole, which costs no disk reads, so no such variant is given for the peer.)
void BM_LeitorDeVersaoCacheFrio(benchmark::State& AState) {
  if (!Pronta(AState)) return;
  std::uint64_t bytes = 0, arquivos = 0;
  double us = 0;
  for (auto _ : AState) {
    AState.PauseTiming();
    GPasta->EsfriarCache();
    AState.ResumeTiming();
    const auto inicio = std::chrono::steady_clock::now();
    for (const auto& p : GPasta->Arquivos()) {
      auto arquivo = TArquivoLeitura::Criar(p);
      benchmark::DoNotOptimize(TVersaoPE::LerBloco(arquivo.Valor()));
      bytes += arquivo->BytesLidos();
      ++arquivos;
    }
    us += Microssegundos(inicio);
  }
  AState.SetItemsProcessed(std::int64_t(arquivos));
  AState.counters["bytes_lidos_por_arquivo"] = double(bytes) / double(arquivos);
  AState.counters["us_por_arquivo"] = us / double(arquivos);
}

// What the discovery asks of each file: the family filter (company and product names)
// and the integer version, then the platform of the executable.
void BM_DescobertaDaPasta(benchmark::State& AState) {
  if (!Pronta(AState)) return;
  std::uint64_t arquivos = 0;
  const auto inicio = std::chrono::steady_clock::now();
  for (auto _ : AState) {
    TListaArquivos lista;
    for (const auto& p : GPasta->Arquivos()) {
      AdicionarArquivoDaFamilia(&lista, p.string(), true);
      ++arquivos;
    }
    for (const auto& a : lista) {
      benchmark::DoNotOptimize(a->Versao());
      benchmark::DoNotOptimize(TPlataformaAtualizacao::DoExe(a->Filename()));
    }
    if (lista.size() != kArquivos) AState.SkipWithError("a descoberta não achou todos os programas");
  }
  AState.SetItemsProcessed(std::int64_t(arquivos));
  AState.counters["us_por_arquivo"] = Microssegundos(inicio) / double(arquivos);
}

// The peer: reads each whole file before parsing it (what a reader that maps or loads the
// image does). Ten files per pass keep the run short; the figures are per file.
void BM_LeituraInteira(benchmark::State& AState) {
  if (!Pronta(AState)) return;
  std::uint64_t bytes = 0, arquivos = 0;
  const auto inicio = std::chrono::steady_clock::now();
  for (auto _ : AState) {
    for (int i = 0; i < 10; ++i) {
      const auto tudo = TArquivos::LerTudo(GPasta->Arquivos()[i]);
      bytes += tudo.Valor().size();
      benchmark::DoNotOptimize(tudo.Valor().data());
      ++arquivos;
    }
  }
  AState.SetItemsProcessed(std::int64_t(arquivos));
  AState.counters["bytes_lidos_por_arquivo"] = double(bytes) / double(arquivos);
  AState.counters["us_por_arquivo"] = Microssegundos(inicio) / double(arquivos);
}

BENCHMARK(BM_LeitorDeVersao)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_LeitorDeVersaoCacheFrio)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(BM_DescobertaDaPasta)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_LeituraInteira)->Unit(benchmark::kMillisecond)->UseRealTime();

// Keeps the per-file figures of each benchmark to print the comparison at the end.
class TRelatorio : public benchmark::ConsoleReporter {
public:
  TRelatorio() : ConsoleReporter(OO_Tabular) {}
  void ReportRuns(const std::vector<Run>& ARuns) override {
    ConsoleReporter::ReportRuns(ARuns);
    for (const auto& r : ARuns) {
      const auto us = r.counters.find("us_por_arquivo");
      const auto by = r.counters.find("bytes_lidos_por_arquivo");
      if (us != r.counters.end()) FUs[r.benchmark_name()] = us->second.value;
      if (by != r.counters.end()) FBytes[r.benchmark_name()] = by->second.value;
    }
  }
  std::map<std::string, double> FUs, FBytes;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  TPastaDeExecutaveis pasta;
  GPasta = &pasta;
  std::printf("%d executáveis de %llu bytes (esparsos) em uma pasta temporária\n", int(pasta.Arquivos().size()),
              static_cast<unsigned long long>(kTamanho));
  TRelatorio relatorio;
  benchmark::RunSpecifiedBenchmarks(&relatorio);
  const auto leitor = relatorio.FUs.find("BM_LeitorDeVersao/real_time");
  const auto inteira = relatorio.FUs.find("BM_LeituraInteira/real_time");
  if (leitor != relatorio.FUs.end() && inteira != relatorio.FUs.end()) {
    std::printf("\nleitor de versão: %.1f us e %.0f bytes lidos por arquivo\n", leitor->second,
                relatorio.FBytes["BM_LeitorDeVersao/real_time"]);
    std::printf("leitura inteira:  %.1f us e %.0f bytes lidos por arquivo\n", inteira->second,
                relatorio.FBytes["BM_LeituraInteira/real_time"]);
    const auto frio = relatorio.FUs.find("BM_LeitorDeVersaoCacheFrio/iterations:5/real_time");
    if (frio != relatorio.FUs.end()) std::printf("leitor de versão, cache frio: %.1f us por arquivo\n", frio->second);
    std::printf("razão de tempo (leitura inteira / leitor): %.0fx; de bytes: %.0fx\n", inteira->second / leitor->second,
                relatorio.FBytes["BM_LeituraInteira/real_time"] / relatorio.FBytes["BM_LeitorDeVersao/real_time"]);
  }
  benchmark::Shutdown();
  return 0;
}
