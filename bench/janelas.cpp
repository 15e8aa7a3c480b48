// The window system's costs: dispatching posted messages, timers, the cross-thread queue and
// the synchronous hand-over, and painting a form of a few hundred windowless controls
// offscreen (plain fills, and the library's rounded shapes and text through the engine).
#include <benchmark/benchmark.h>

#include <atomic>
#include <future>
#include <memory>
#include <thread>
#include <vector>

#include "controles/base/ControleBase.h"
#include "controles/desenho/Desenho.h"
#include "plataforma/janelas/Formulario.h"
#include "plataforma/janelas/Temporizador.h"
#include "plataforma/motor/FuncoesMotor.h"

namespace {

class TContador : public TAlvoMensagens {
public:
  std::int64_t Total = 0;
  void ProcessarMensagem(TMensagem& AM) override { Total += AM.WParam; }
};

// Posting N messages to one target and dispatching them: cost per message.
void BM_PostarEDespachar(benchmark::State& AS) {
  TContador alvo;
  auto& laco = TLacoEventos::Atual();
  const int n = int(AS.range(0));
  for (auto _ : AS) {
    for (int i = 0; i < n; ++i) TLacoEventos::Postar(alvo.Alca(), mgUsuario, 1);
    laco.ProcessarMensagens();
  }
  benchmark::DoNotOptimize(alvo.Total);
  AS.SetItemsProcessed(AS.iterations() * n);
}
BENCHMARK(BM_PostarEDespachar)->Arg(1000);

// Tasks queued from another thread, dispatched by this loop: cost per task end to end.
void BM_FilaDeOutraThread(benchmark::State& AS) {
  auto& laco = TLacoEventos::Atual();
  const int n = int(AS.range(0));
  for (auto _ : AS) {
    std::atomic<int> feitos{0};
    std::thread t([&] {
      for (int i = 0; i < n; ++i) laco.Enfileirar([&] { ++feitos; });
    });
    while (feitos < n) laco.ProcessarMensagens();
    t.join();
  }
  AS.SetItemsProcessed(AS.iterations() * n);
}
BENCHMARK(BM_FilaDeOutraThread)->Arg(1000)->UseRealTime();

// A worker handing a task over to a loop running on another thread and waiting for it: the
// round trip of one hand-over.
void BM_EntregaSincrona(benchmark::State& AS) {
  std::promise<TLacoEventos*> lacoPronto;
  std::thread ui([&] {
    auto& laco = TLacoEventos::Atual();
    lacoPronto.set_value(&laco);
    laco.Executar();
  });
  TLacoEventos* laco = lacoPronto.get_future().get();
  int executadas = 0;
  for (auto _ : AS) laco->Sincronizar([&] { ++executadas; });
  laco->Enfileirar([laco] { laco->Terminar(); });
  ui.join();
  AS.SetItemsProcessed(executadas);
}
BENCHMARK(BM_EntregaSincrona)->UseRealTime();

// N timers that are all due: the cost of finding, queueing and dispatching one tick each.
void BM_Temporizadores(benchmark::State& AS) {
  const int n = int(AS.range(0));
  std::vector<std::unique_ptr<TTemporizador>> ts;
  std::int64_t tiques = 0;
  for (int i = 0; i < n; ++i) {
    ts.push_back(std::make_unique<TTemporizador>());
    ts.back()->SetInterval(1);
    ts.back()->SetOnTimer([&](TTemporizador*) { ++tiques; });
  }
  auto& laco = TLacoEventos::Atual();
  for (auto _ : AS) {
    AS.PauseTiming();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    AS.ResumeTiming();
    laco.ProcessarMensagens();
  }
  AS.SetItemsProcessed(tiques);
}
BENCHMARK(BM_Temporizadores)->Arg(500);

// ---- Painting ------------------------------------------------------------------------------

class TBlocoLiso : public TControleGraficoC {
public:
  using TControleGraficoC::TControleGraficoC;
  void Paint() override { Canvas().Preencher(ClientRect(), Color()); }
};

class TBlocoRico : public TControleGraficoC {
public:
  using TControleGraficoC::TControleGraficoC;
  void Paint() override {
    TCanvas& c = Canvas();
    c.Preencher(ClientRect(), Rgb(0xF8, 0xF9, 0xFB));
    RetanguloArredondado(c, ClientRect(), 6, 1, Rgb(0xC8, 0xD4, 0xE5), clWhite);
    c.Font().SetHeight(-11);
    DesenharTexto(c, "Orbanta Caixa", TRetangulo::DeTamanho(6, 4, Width() - 12, 16), dtEsquerda);
  }
};

// A 600 × 484 form with `quantidade` windowless controls in a grid inside two windowed panels.
template <class TBloco>
std::unique_ptr<TFormulario> FormularioGrande(int AQuantidade) {
  auto form = std::make_unique<TFormulario>(nullptr);
  form->SetBounds(0, 0, 600, 484);
  for (int p = 0; p < 2; ++p) {
    auto* painel = TComponente::Criar<TControleJanelaC>(form.get());
    painel->SetBoundsRect(TRetangulo::DeTamanho(0, p * 242, 600, 242));
    painel->SetParent(form.get());
    for (int i = 0; i < AQuantidade / 2; ++i) {
      auto* b = TComponente::Criar<TBloco>(form.get());
      b->SetBoundsRect(TRetangulo::DeTamanho(4 + (i % 10) * 59, 4 + (i / 10) * 16, 55, 14));
      b->SetColor(Rgb(std::uint8_t(i * 7), 0x80, 0x40));
      b->SetParent(painel);
    }
  }
  return form;
}

void BM_PintarFormularioLiso(benchmark::State& AS) {
  auto form = FormularioGrande<TBlocoLiso>(int(AS.range(0)));
  for (auto _ : AS) benchmark::DoNotOptimize(form->PintarTudo().Pixels());
  AS.SetItemsProcessed(AS.iterations() * AS.range(0));
}
BENCHMARK(BM_PintarFormularioLiso)->Arg(300)->Unit(benchmark::kMicrosecond);

void BM_PintarFormularioComMotor(benchmark::State& AS) {
  auto form = FormularioGrande<TBlocoRico>(int(AS.range(0)));
  for (auto _ : AS) benchmark::DoNotOptimize(form->PintarTudo().Pixels());
  AS.SetItemsProcessed(AS.iterations() * AS.range(0));
}
BENCHMARK(BM_PintarFormularioComMotor)->Arg(300)->Unit(benchmark::kMillisecond);

// Hover feedback: one control of the 300 invalidated and the form flushed.
void BM_RepintarUmControle(benchmark::State& AS) {
  auto form = FormularioGrande<TBlocoRico>(300);
  form->Show();
  form->Update();
  auto* painel = static_cast<TControleComJanela*>(form->Controls()[0]);
  TControle* alvo = painel->Controls()[55];
  for (auto _ : AS) {
    alvo->Invalidate();
    form->Update();
  }
}
BENCHMARK(BM_RepintarUmControle)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  CarregarMotor(SKMOTOR_CAMINHO);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
