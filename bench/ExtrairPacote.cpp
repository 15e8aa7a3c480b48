// Extraction of a package of many files: ExtrairPacote against unzip on the same archive,
// in the same run. Prints the ratio of their mean times at the end (above 1: ExtrairPacote
// is slower). ExtrairPacote verifies every entry under a temporary name and syncs it to
// disk before the rename; unzip does neither, so the ratio prices that safety.
#include <benchmark/benchmark.h>

#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>

#include "app/uAtualizacaoAPI.h"
#include "bench/RelatorioComTempos.h"

extern char** environ;
namespace fs = std::filesystem;

namespace {

constexpr int kArquivos = 1000;
constexpr std::size_t kTamanho = 16 * 1024;

fs::path Raiz() {
  static const fs::path raiz = [] {
    char modelo[] = "/tmp/orbanta-bench-zip-XXXXXX";
    return fs::path(mkdtemp(modelo));
  }();
  return raiz;
}

int Rodar(std::vector<std::string> AArgs, const fs::path& APasta = {}) {
  std::vector<char*> argv;
  for (auto& a : AArgs) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t acoes;
  posix_spawn_file_actions_init(&acoes);
  if (!APasta.empty()) posix_spawn_file_actions_addchdir_np(&acoes, APasta.c_str());
  pid_t pid;
  int estado = -1;
  if (posix_spawnp(&pid, argv[0], &acoes, nullptr, argv.data(), environ) == 0) waitpid(pid, &estado, 0);
  posix_spawn_file_actions_destroy(&acoes);
  return estado;
}

// A package like a program's: executables and data files in a few folders, text-like
// content that deflates as real files do.
fs::path Pacote() {
  static const fs::path pacote = [] {
    const fs::path fonte = Raiz() / "fonte";
    std::mt19937 gerador(42);
    const std::string palavras[] = {"venda ", "caixa ", "produto ", "cliente ", "12345 ", "total\n"};
    for (int i = 0; i < kArquivos; ++i) {
      const fs::path arquivo = fonte / ("pasta" + std::to_string(i % 10)) / ("arquivo" + std::to_string(i) + ".dat");
      fs::create_directories(arquivo.parent_path());
      std::string dados;
      while (dados.size() < kTamanho) dados += palavras[gerador() % 6];
      std::ofstream(arquivo, std::ios::binary) << dados;
    }
    const fs::path zip = Raiz() / "pacote.zip";
    Rodar({"zip", "-q", "-r", zip.string(), "."}, fonte);
    return zip;
  }();
  return pacote;
}

void Preparar(const fs::path& ADestino, const fs::path& ACopia) {
  std::error_code ec;
  fs::remove_all(ADestino, ec);
  fs::create_directories(ADestino);
  fs::copy_file(Pacote(), ACopia, fs::copy_options::overwrite_existing);
}

void BM_ExtrairPacote(benchmark::State& AEstado) {
  const fs::path destino = Raiz() / "extrair", copia = Raiz() / "copia.zip";
  for (auto _ : AEstado) {
    AEstado.PauseTiming();
    Preparar(destino, copia);
    AEstado.ResumeTiming();
    if (!ExtrairPacote(copia.string(), destino)) AEstado.SkipWithError("ExtrairPacote falhou");
  }
  AEstado.counters["arquivos"] = kArquivos;
}

void BM_Unzip(benchmark::State& AEstado) {
  const fs::path destino = Raiz() / "unzip", copia = Raiz() / "copia.zip";
  for (auto _ : AEstado) {
    AEstado.PauseTiming();
    Preparar(destino, copia);
    AEstado.ResumeTiming();
    if (Rodar({"unzip", "-q", "-o", copia.string(), "-d", destino.string()}) != 0)
      AEstado.SkipWithError("unzip falhou");
    fs::remove(copia);  // ExtrairPacote deletes its package too
  }
  AEstado.counters["arquivos"] = kArquivos;
}

BENCHMARK(BM_ExtrairPacote)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Unzip)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  Pacote();
  TRelatorioComTempos relator;
  benchmark::RunSpecifiedBenchmarks(&relator);
  const auto a = relator.Tempos.find("BM_ExtrairPacote/real_time");
  const auto b = relator.Tempos.find("BM_Unzip/real_time");
  if (a != relator.Tempos.end() && b != relator.Tempos.end() && b->second > 0)
    std::printf("razão ExtrairPacote/unzip (%d arquivos): %.2f\n", kArquivos, a->second / b->second);
  std::error_code ec;
  fs::remove_all(Raiz(), ec);
  return 0;
}
