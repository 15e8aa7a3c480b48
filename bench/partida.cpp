// Start-up cost of the graphics engine when a previous run already extracted the library:
// one size check and one library load. Each iteration runs in a fresh child process, so
// the library is really loaded every time; the peers measured in the same run are the bare
// child process and a plain dlopen of the same file, and the ratios are printed at the end.
#include <benchmark/benchmark.h>
#include <dlfcn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "partida/uPartidaSkia.h"

namespace fs = std::filesystem;

#include "bench/RelatorioComTempos.h"

namespace {

fs::path Base() {
  static const fs::path base = fs::temp_directory_path() / ("bench-partida-" + std::to_string(::getpid()));
  return base;
}

TAmbientePartida Ambiente() {
  TAmbientePartida a = TAmbientePartida::DoSistema();
  a.Bases = {Base().string()};
  return a;
}

template <typename F>
void EmFilho(benchmark::State& AEstado, F AF) {
  for (auto _ : AEstado) {
    const pid_t pid = ::fork();
    if (pid == 0) ::_exit(AF() ? 0 : 1);
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) AEstado.SkipWithError("o processo filho falhou");
  }
}

void BM_ProcessoVazio(benchmark::State& AEstado) {
  EmFilho(AEstado, [] { return true; });
}

void BM_DlopenDireto(benchmark::State& AEstado) {
  const std::string caminho = TPartidaSkia::CaminhoDaBiblioteca((Base()).string(), "x86").string();
  EmFilho(AEstado, [&] {
    if (::dlopen(caminho.c_str(), RTLD_NOW | RTLD_GLOBAL)) return true;
    std::fprintf(stderr, "%s\n", ::dlerror());
    return false;
  });
}

void BM_PrepararJaExtraido(benchmark::State& AEstado) {
  const TAmbientePartida a = Ambiente();
  EmFilho(AEstado, [&] { return TPartidaSkia::Preparar(a); });
}

BENCHMARK(BM_ProcessoVazio)->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DlopenDireto)->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PrepararJaExtraido)->UseRealTime()->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  Base();  // fixed now: children must see the parent's folder, not one named after themselves
  // The first Preparar extracts the library (in a child, so this process stays clean).
  if (const pid_t pid = ::fork(); pid == 0) {
    ::_exit(TPartidaSkia::Preparar(Ambiente()) ? 0 : 1);
  } else {
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      std::fprintf(stderr, "a primeira extração falhou\n");
      return 1;
    }
  }
  benchmark::Initialize(&argc, argv);
  TRelatorioComTempos relatorio;
  benchmark::RunSpecifiedBenchmarks(&relatorio);
  const double vazio = relatorio.Tempos["BM_ProcessoVazio/real_time"];
  const double dl = relatorio.Tempos["BM_DlopenDireto/real_time"];
  const double prep = relatorio.Tempos["BM_PrepararJaExtraido/real_time"];
  if (vazio > 0 && dl > vazio && prep > 0)
    std::printf(
        "Preparar (já extraída) − processo vazio: %.1f us; dlopen direto − processo vazio: %.1f us; "
        "razão Preparar/dlopen: %.2f\n",
        prep - vazio, dl - vazio, (prep - vazio) / (dl - vazio));
  std::error_code ec;
  fs::remove_all(Base(), ec);
  return 0;
}
