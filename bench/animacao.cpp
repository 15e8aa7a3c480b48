// The activity display's costs.
//
// Frames: one overlay frame as the painter thread makes it (clear the reused surface, draw
// the frame painter) for a 36 × 36 spinner and for a 36 × 36 result animation, against the
// peer measured in the same run: rlottie rendering the same result-animation frame on its own
// into a buffer (no clear, no blending into a canvas). With an X display also the upload of a
// frame to a shown overlay (alone, and with a round trip that waits for the server), and the
// spinner's whole overlay frame: clear, draw, upload.
//
// CPU (needs an X display; skipped without one): a shown form with a spinning 36 × 36 spinner
// for two seconds with the user-interface thread free (the loop runs), the same with that
// thread blocked (the painter draws the overlay), and two seconds of a form with nothing
// animating (after the others, so the painter thread exists with no ticket). Each run reports the processor time of the
// user-interface thread and of the painter thread per second of animation, as a share of one core.
#include <benchmark/benchmark.h>
#include <rlottie_capi.h>

#include <dirent.h>
#include <unistd.h>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "controles/animacao/AnimacaoLottie.h"
#include "controles/animacao/Carregando.h"
#include "controles/animacao/PintorDePlantao.h"
#include "controles/desenho/Tema.h"
#include "plataforma/janelas/Bitmap32.h"
#include "plataforma/janelas/Formulario.h"
#include "plataforma/janelas/JanelaNativa.h"
#include "plataforma/janelas/JanelaSobreposta.h"
#include "plataforma/janelas/LacoEventos.h"
#include "plataforma/motor/FuncoesMotor.h"

namespace {

constexpr int kLado = 36;

struct TSuperficieDeTeste {
  std::vector<std::uint32_t> Pixels = std::vector<std::uint32_t>(kLado * kLado);
  std::optional<motor::TSuperficie> S = motor::TSuperficie::Criar(Pixels.data(), kLado, kLado, kLado * 4);
};

void BM_QuadroPlantaoCarregando(benchmark::State& ASt) {
  TSuperficieDeTeste t;
  if (!t.S) return ASt.SkipWithError("engine unavailable");
  TQuadroCarregandoC q(ccAnel, Paleta.Acento, Rgb(0xE6, 0xEB, 0xF4), Paleta.Superficie, 0);
  std::int64_t agora = 0;
  for (auto _ : ASt) {
    t.S->Limpar(0xFFFFFFFF);
    q.Desenhar(*t.S, {0, 0, kLado, kLado}, agora += 33);
    benchmark::DoNotOptimize(t.Pixels.data());
  }
}

void BM_QuadroPlantaoResultado(benchmark::State& ASt) {
  TSuperficieDeTeste t;
  if (!t.S) return ASt.SkipWithError("engine unavailable");
  TQuadroLottieC q(DocumentoPronto(prSucesso), 0, 700, true);
  std::int64_t agora = 0;
  for (auto _ : ASt) {
    t.S->Limpar(0xFFFFFFFF);
    q.Desenhar(*t.S, {0, 0, kLado, kLado}, agora += 33);
    benchmark::DoNotOptimize(t.Pixels.data());
  }
}

// The peer: rlottie alone, the same frames of the same document at the same size.
void BM_RlottieSozinho(benchmark::State& ASt) {
  const std::string doc = DocumentoPronto(prSucesso);
  Lottie_Animation* a = lottie_animation_from_data(doc.c_str(), "bench-peer", "");
  if (!a) return ASt.SkipWithError("rlottie refused the document");
  std::vector<std::uint32_t> buf(kLado * kLado);
  const std::size_t quadros = lottie_animation_get_totalframe(a);
  std::int64_t agora = 0;
  for (auto _ : ASt) {
    agora += 33;
    const std::size_t n = std::size_t((agora % 700) * 60 / 1000) % quadros;
    lottie_animation_render(a, n, buf.data(), kLado, kLado, kLado * 4);
    benchmark::DoNotOptimize(buf.data());
  }
  lottie_animation_destroy(a);
}

// Putting one 36 × 36 frame on a shown overlay, as the painter thread does after drawing it:
// the pixels go to the server into the overlay's background. The second form also waits for
// the server each time (a round trip), so that the server's own work is counted in real time.
struct TSobreposicaoDeTeste {
  std::unique_ptr<TJanelaSobreposta> Janela = TTela::DisponivelDisplay() ? TJanelaSobreposta::Criar(false) : nullptr;
  std::unique_ptr<TBitmap32> Bitmap = TBitmap32::Criar(kLado, kLado, 0xFFF8F9FB);
  TSobreposicaoDeTeste() {
    if (!Janela) return;
    Janela->Atualizar(*Bitmap, {10, 10});
    Janela->Mostrar();
  }
  ~TSobreposicaoDeTeste() {
    if (Janela) Janela->Ocultar();
  }
};

void BM_EnvioSobreposicao(benchmark::State& ASt) {
  TSobreposicaoDeTeste t;
  if (!t.Janela) return ASt.SkipWithError("no X display or no 32-bit visual");
  const bool idaEVolta = ASt.range(0) != 0;
  std::uint32_t cor = 0;
  for (auto _ : ASt) {
    t.Bitmap->Pixels()[0] = 0xFF000000u | (cor++ & 0xFFFFFF);  // a frame that differs
    t.Janela->Atualizar(*t.Bitmap, {10, 10});
    if (idaEVolta) benchmark::DoNotOptimize(t.Janela->Mapeada(t.Janela->Identificador()));
  }
}

// The whole overlay frame of the spinner: clear, draw, put on the overlay.
void BM_QuadroCompletoCarregando(benchmark::State& ASt) {
  TSobreposicaoDeTeste t;
  if (!t.Janela) return ASt.SkipWithError("no X display or no 32-bit visual");
  auto s = motor::TSuperficie::Criar(t.Bitmap->Pixels(), kLado, kLado, t.Bitmap->Passo());
  if (!s) return ASt.SkipWithError("engine unavailable");
  TQuadroCarregandoC q(ccAnel, Paleta.Acento, Rgb(0xE6, 0xEB, 0xF4), Paleta.Superficie, 0);
  std::int64_t agora = 0;
  for (auto _ : ASt) {
    s->Limpar(0xFFFFFFFF);
    q.Desenhar(*s, {0, 0, kLado, kLado}, agora += 33);
    t.Janela->Atualizar(*t.Bitmap, {10, 10});
  }
}

BENCHMARK(BM_QuadroPlantaoCarregando);
BENCHMARK(BM_QuadroPlantaoResultado);
BENCHMARK(BM_RlottieSozinho);
BENCHMARK(BM_EnvioSobreposicao)->Arg(0)->Arg(1)->ArgName("ida_e_volta");
BENCHMARK(BM_QuadroCompletoCarregando);

// ---- CPU of the two threads ----

double SegundosCpuDaThread(pid_t ATid) {
  std::ifstream f("/proc/self/task/" + std::to_string(ATid) + "/stat");
  std::string s((std::istreambuf_iterator<char>(f)), {});
  const auto fim = s.rfind(')');
  if (fim == std::string::npos) return 0;
  // After the name: state, then 11 fields up to utime and stime (fields 14 and 15).
  std::vector<std::string> campos;
  std::size_t i = fim + 2;
  while (i < s.size()) {
    const std::size_t j = s.find(' ', i);
    campos.push_back(s.substr(i, j - i));
    if (j == std::string::npos) break;
    i = j + 1;
  }
  if (campos.size() < 13) return 0;
  return (std::stod(campos[11]) + std::stod(campos[12])) / double(sysconf(_SC_CLK_TCK));
}

pid_t ThreadDoPlantao() {
  DIR* d = opendir("/proc/self/task");
  if (!d) return 0;
  pid_t achada = 0;
  while (dirent* e = readdir(d)) {
    if (e->d_name[0] == '.') continue;
    std::ifstream f(std::string("/proc/self/task/") + e->d_name + "/comm");
    std::string nome;
    std::getline(f, nome);
    if (nome.rfind("Vardeon.Animaca", 0) == 0) achada = pid_t(std::stoi(e->d_name));
  }
  closedir(d);
  return achada;
}

double CpuDestaThread() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

// Keeps each benchmark's mean processor time: on the shared machine the wall time of a 50 µs
// frame is mostly waiting for a core.
class TRelatorioCpu : public benchmark::ConsoleReporter {
public:
  std::map<std::string, double> Tempos;
  void ReportRuns(const std::vector<Run>& ARuns) override {
    ConsoleReporter::ReportRuns(ARuns);
    for (const Run& r : ARuns)
      if (!r.error_occurred) Tempos[r.benchmark_name()] = r.GetAdjustedCPUTime();
  }
};

enum TModo { mdLivre, mdBloqueada, mdParado };

void MedirCpu(TModo AModo) {
  const char* nomes[] = {"spinner, user-interface thread free", "spinner, user-interface thread blocked",
                         "nothing animating"};
  TFormulario form(nullptr);
  form.SetBounds(100, 100, 300, 200);
  auto* s = TComponente::Criar<TCarregandoC>(&form);
  s->SetParent(&form);
  s->SetBounds(40, 40, kLado, kLado);
  s->SetEstilo(ccAnel);
  if (AModo == mdParado) s->SetAtivo(false);
  form.Show();
  // Let the form map and the spinner paint once.
  const auto preparo = std::chrono::steady_clock::now() + std::chrono::milliseconds(500);
  while (std::chrono::steady_clock::now() < preparo) {
    TLacoEventos::Atual().ProcessarMensagens();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  const pid_t plantao = ThreadDoPlantao();
  const double ui0 = CpuDestaThread(), pl0 = plantao ? SegundosCpuDaThread(plantao) : 0;
  const std::uint64_t quadros0 = EstadoPlantao().Quadros;
  const auto inicio = std::chrono::steady_clock::now();
  const auto fim = inicio + std::chrono::seconds(2);
  if (AModo == mdBloqueada) {
    std::this_thread::sleep_until(fim);
  } else {
    // The loop as the application runs it: wait for events, handle them.
    TTemporizador parar;
    parar.SetInterval(2000);
    parar.SetOnTimer([](TTemporizador* AT) {
      AT->SetEnabled(false);
      TLacoEventos::Atual().Terminar();
    });
    TLacoEventos::Atual().Reiniciar();
    TLacoEventos::Atual().Executar();
    TLacoEventos::Atual().Reiniciar();
  }
  const double segundos = std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count();
  const double ui = CpuDestaThread() - ui0, pl = plantao ? SegundosCpuDaThread(plantao) - pl0 : 0;
  std::printf("%-42s UI thread %5.2f %% of a core, painter thread %5.2f %%%s, overlay frames %.1f/s\n", nomes[AModo],
              100 * ui / segundos, 100 * pl / segundos, plantao ? "" : " (not running)",
              double(EstadoPlantao().Quadros - quadros0) / segundos);
  // Back to the loop so the overlay is handed back before the form goes.
  const auto volta = std::chrono::steady_clock::now() + std::chrono::milliseconds(400);
  while (std::chrono::steady_clock::now() < volta) {
    TLacoEventos::Atual().ProcessarMensagens();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (!CarregarMotor(SKMOTOR_CAMINHO)) {
    std::fprintf(stderr, "engine not found: %s\n", SKMOTOR_CAMINHO);
    return 1;
  }
  benchmark::Initialize(&argc, argv);
  TRelatorioCpu relatorio;
  benchmark::RunSpecifiedBenchmarks(&relatorio);
  const auto& t = relatorio.Tempos;
  if (t.count("BM_RlottieSozinho") && t.count("BM_QuadroPlantaoResultado") && t.count("BM_QuadroPlantaoCarregando")) {
    const double par = t.at("BM_RlottieSozinho");
    std::printf("overlay frame / bare rlottie frame (processor time): result animation %.2fx, spinner %.2fx\n",
                t.at("BM_QuadroPlantaoResultado") / par, t.at("BM_QuadroPlantaoCarregando") / par);
    if (t.count("BM_QuadroCompletoCarregando"))
      std::printf("spinner frame with its upload to the overlay / bare rlottie frame: %.2fx\n",
                  t.at("BM_QuadroCompletoCarregando") / par);
  }
  if (!TTela::DisponivelDisplay()) {
    std::printf("no X display: the CPU figures need one (run under xvfb-run)\n");
    return 0;
  }
  MedirCpu(mdLivre);
  MedirCpu(mdBloqueada);
  // Last, so that the painter thread exists and is seen asleep.
  MedirCpu(mdParado);
  EncerrarPlantao(true);
  return 0;
}
