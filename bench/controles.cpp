// What the control library costs to paint: a form holding one of each control in its usual
// states, and a form of 300 card-bound controls, each against the same form whose controls
// are plain fills of the same rectangles (the floor any control pays: the tree walk, the
// clip and one fill). The ratios are printed at the end of the run.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <vector>

#include "RelatorioComTempos.h"
#include "controles/simples/Badge.h"
#include "controles/simples/BarraStatus.h"
#include "controles/simples/IconeSolto.h"
#include "controles/simples/Painel.h"
#include "controles/simples/Progresso.h"
#include "controles/simples/Rotulo.h"
#include "plataforma/dados/FonteDados.h"
#include "plataforma/janelas/Formulario.h"
#include "plataforma/motor/FuncoesMotor.h"

namespace {

// The peer of every control: its rectangle filled in one colour.
class TBlocoLiso : public TControleGraficoC {
public:
  using TControleGraficoC::TControleGraficoC;
  // Paints no text, border or state, only one fill of the client rectangle in the control's own
  // colour. The time a real control takes beyond this is what its own painting adds.
  void Paint() override { Canvas().Preencher(ClientRect(), Color()); }
};

// Windowed counterpart of TBlocoLiso. It stands in for TPainelC and for the status bar in the
// plain form, so both forms nest the same windowed panels.
class TPainelLiso : public TControleJanelaC {
public:
  using TControleJanelaC::TControleJanelaC;
  void Paint() override { Canvas().Preencher(ClientRect(), Color()); }
};

// Creates T owned by the form, so destroying the form frees every control made here. The rectangle
// is given before the parent. Returning T* lets callers set properties without a cast.
template <class T>
T* Em(TFormulario& AF, TControleComJanela* APai, TRetangulo AR) {
  T* c = TComponente::Criar<T>(&AF);
  c->SetBoundsRect(AR);
  c->SetParent(APai);
  return c;
}

// A 600 × 484 form: a dashed panel with a stripe holding labels (plain, wrapped, with detail,
// data-bound), badges of every style, a progress bar and icons, an elevated panel, and a
// status bar with a chip. With `liso` every control is a plain fill of the same rectangle.
std::unique_ptr<TFormulario> FormularioCompleto(bool ALiso, TFonteDados* ADados) {
  // The form has no owner. The unique_ptr owns it, and through it every control created by Em.
  auto form = std::make_unique<TFormulario>(nullptr);
  TFormulario& f = *form;
  f.SetBounds(0, 0, 600, 484);
  f.SetColor(Rgb(0xF8, 0xF9, 0xFB));
  // Returns a TPainelLiso in the plain form and a TPainelC otherwise. The static_casts to TPainelC
  // below are guarded by !ALiso for that reason.
  auto painel = [&](TRetangulo AR) -> TControleComJanela* {
    if (ALiso) return Em<TPainelLiso>(f, &f, AR);
    auto* p = Em<TPainelC>(f, &f, AR);
    return p;
  };
  auto bloco = [&](TControleComJanela* APai, TRetangulo AR) {
    Em<TBlocoLiso>(f, APai, AR)->SetColor(Rgb(0xC0, 0xC0, 0xC0));
  };
  TControleComJanela* p1 = painel(TRetangulo::DeTamanho(8, 8, 584, 250));
  if (!ALiso) {
    static_cast<TPainelC*>(p1)->SetBordaTracejada(true);
    static_cast<TPainelC*>(p1)->SetLarguraFaixa(4);
  }
  // Indexed by the loop below. The array and the bound of 4 must stay the same size.
  const TVarianteRotuloC variantes[] = {trTitulo, trCampo, trAjuda, trSubtexto};
  for (int i = 0; i < 4; ++i) {
    // Rows sit at y 10, 32, 54 and 76, each 20 high. The last ends at 96, above the badges at 110.
    const TRetangulo r = TRetangulo::DeTamanho(16, 10 + i * 22, 260, 20);
    if (ALiso) {
      bloco(p1, r);
      continue;
    }
    auto* l = Em<TRotuloC>(f, p1, r);
    l->SetVariante(variantes[i]);
    l->SetTexto("Procurando atualizações da pasta");
    // Only the third label has a detail. Only the fourth reads its text from ADados through the
    // "Produto" field, so ADados goes unused in the plain form.
    if (i == 2) l->SetDetalhe("64 bits");
    if (i == 3) {
      l->SetDataSource(ADados);
      l->SetCampoTexto("Produto");
    }
  }
  const TRetangulo quebra = TRetangulo::DeTamanho(290, 10, 280, 60);
  if (ALiso) {
    bloco(p1, quebra);
  } else {
    auto* l = Em<TRotuloC>(f, p1, quebra);
    l->SetQuebrarLinha(true);
    l->SetVariante(trAjuda);
    l->SetTexto("Conferindo as versões publicadas de todos os programas desta pasta, um por um, antes de baixar");
  }
  const TEstiloDoBadgeC estilos[] = {beSolido, beSuave, beContorno, beCampo, beIndicador};
  for (int i = 0; i < 5; ++i) {
    // Five badges 104 wide at steps of 112: x 16, 128, 240, 352 and 464. The last ends at 568,
    // inside the 584-wide panel.
    const TRetangulo r = TRetangulo::DeTamanho(16 + i * 112, 110, 104, 22);
    if (ALiso) {
      bloco(p1, r);
      continue;
    }
    auto* b = Em<TBadgeC>(f, p1, r);
    b->SetEstilo(estilos[i]);
    b->SetTexto("Na fila");
    b->SetIcone(icRelogio);
  }
  for (int i = 0; i < 4; ++i) {
    const TRetangulo r = TRetangulo::DeTamanho(16 + i * 140, 150, 130, 10);
    if (ALiso) {
      bloco(p1, r);
      continue;
    }
    // Values run 25, 50, 75 and 100, one bar per step.
    Em<TProgressoC>(f, p1, r)->SetValor(25 * (i + 1));
  }
  for (int i = 0; i < 8; ++i) {
    const TRetangulo r = TRetangulo::DeTamanho(16 + i * 40, 180, 32, 32);
    if (ALiso) {
      bloco(p1, r);
      continue;
    }
    auto* ic = Em<TIconeSoltoC>(f, p1, r);
    // Icons 1 to 8 are used. The background cycles through the first four TFundoIconeC values.
    ic->SetIcone(TIconeC(1 + i));
    ic->SetFundo(TFundoIconeC(i % 4));
  }
  // The second panel holds no controls in either form. Only its elevation is measured.
  TControleComJanela* p2 = painel(TRetangulo::DeTamanho(8, 270, 584, 150));
  if (!ALiso) static_cast<TPainelC*>(p2)->SetElevacao(2);
  // 456 + 28 = 484, so the footer ends at the form's bottom edge.
  const TRetangulo rodape = TRetangulo::DeTamanho(0, 456, 600, 28);
  if (ALiso) {
    Em<TPainelLiso>(f, &f, rodape)->SetColor(Rgb(0xC0, 0xC0, 0xC0));
  } else {
    // Created with an empty rectangle. The footer rectangle is given after alNone, the same one
    // the plain form fills.
    auto* s = Em<TBarraStatusC>(f, &f, {});
    s->SetAlign(alNone);
    s->SetBoundsRect(rodape);
    s->Acrescentar("Pasta")->SetValor("/opt/loja");
    s->Acrescentar("Programas")->SetChip("3");
    TItemStatusC* conexao = s->Acrescentar("Conectado", icNenhum, true);
    conexao->SetCorPonto(Rgb(0x1E, 0x8E, 0x3E));
    conexao->SetHaloPonto(true);
  }
  return form;
}

// The window layer benchmark's 300-control grid, with card-bound controls: labels, badges,
// progress bars and icons in turn.
std::unique_ptr<TFormulario> Formulario300(bool ALiso) {
  // Two panels of 150 controls each make the 300 counted by the benchmarks.
  auto form = std::make_unique<TFormulario>(nullptr);
  form->SetBounds(0, 0, 600, 484);
  for (int p = 0; p < 2; ++p) {
    auto* painel = Em<TControleJanelaC>(*form, form.get(), TRetangulo::DeTamanho(0, p * 242, 600, 242));
    for (int i = 0; i < 150; ++i) {
      // Ten columns at steps of 59 and fifteen rows at steps of 16. The last row starts at 4 + 14
      // × 16 = 228 and ends at 242, the panel's height.
      const TRetangulo r = TRetangulo::DeTamanho(4 + (i % 10) * 59, 4 + (i / 10) * 16, 55, 14);
      if (ALiso) {
        // The red channel wraps in uint8_t: i = 37 gives 259, stored as 3.
        Em<TBlocoLiso>(*form, painel, r)->SetColor(Rgb(std::uint8_t(i * 7), 0x80, 0x40));
        continue;
      }
      // The kinds rotate by i % 4. Each panel gets 38 labels, 38 badges, 37 bars and 37 icons.
      switch (i % 4) {
        case 0:
          Em<TRotuloC>(*form, painel, r)->SetTexto("Orbanta Caixa");
          break;
        case 1:
          Em<TBadgeC>(*form, painel, r)->SetTexto("Na fila");
          break;
        case 2:
          Em<TProgressoC>(*form, painel, r)->SetValor(i % 100);
          break;
        default:
          Em<TIconeSoltoC>(*form, painel, r)->SetIcone(icCheck);
          break;
      }
    }
  }
  return form;
}

// Both benchmarks share the same static set. Fields are added and the record appended only on the
// first call, because the set stays Active afterwards.
TFonteDados& Dados() {
  static TConjuntoDados ds;
  static TFonteDados fonte(&ds);
  if (!ds.Active()) {
    ds.AdicionarCampo("Produto", ftString);
    ds.Open();
    ds.AdicionarRegistro({std::string("Pastel de carne")});
  }
  return fonte;
}

void BM_TodosOsControles(benchmark::State& AS) {
  // The form is built outside the timed loop, so only the full repaint is timed. DoNotOptimize on
  // the pixels keeps the paint from being discarded.
  auto form = FormularioCompleto(false, &Dados());
  for (auto _ : AS) benchmark::DoNotOptimize(form->PintarTudo().Pixels());
}
BENCHMARK(BM_TodosOsControles)->Unit(benchmark::kMillisecond);

void BM_TodosOsControlesLiso(benchmark::State& AS) {
  auto form = FormularioCompleto(true, &Dados());
  for (auto _ : AS) benchmark::DoNotOptimize(form->PintarTudo().Pixels());
}
BENCHMARK(BM_TodosOsControlesLiso)->Unit(benchmark::kMillisecond);

void BM_Formulario300(benchmark::State& AS) {
  auto form = Formulario300(false);
  for (auto _ : AS) benchmark::DoNotOptimize(form->PintarTudo().Pixels());
  // Counts 300 controls per paint, so the rate is given per control.
  AS.SetItemsProcessed(AS.iterations() * 300);
}
BENCHMARK(BM_Formulario300)->Unit(benchmark::kMillisecond);

void BM_Formulario300Liso(benchmark::State& AS) {
  auto form = Formulario300(true);
  for (auto _ : AS) benchmark::DoNotOptimize(form->PintarTudo().Pixels());
  AS.SetItemsProcessed(AS.iterations() * 300);
}
BENCHMARK(BM_Formulario300Liso)->Unit(benchmark::kMillisecond);

// Returns 0 when a benchmark was filtered out. The > 0 checks in main then skip that ratio.
double Tempo(const TRelatorioComTempos& AR, const char* ANome) {
  auto it = AR.Tempos.find(ANome);
  return it == AR.Tempos.end() ? 0 : it->second;
}

}  // namespace

int main(int argc, char** argv) {
  // The engine must be loaded before any form is built or painted.
  if (!CarregarMotor(SKMOTOR_CAMINHO)) {
    std::fputs("bench_controles: the engine could not be loaded\n", stderr);
    return 1;
  }
  benchmark::Initialize(&argc, argv);
  TRelatorioComTempos relatorio;
  benchmark::RunSpecifiedBenchmarks(&relatorio);
  benchmark::Shutdown();
  const double todos = Tempo(relatorio, "BM_TodosOsControles"), todosLiso = Tempo(relatorio, "BM_TodosOsControlesLiso");
  const double f300 = Tempo(relatorio, "BM_Formulario300"), f300Liso = Tempo(relatorio, "BM_Formulario300Liso");
  // Prints a ratio only when both times exist. For example, 4.0 ms against 0.5 ms prints 8.0.
  if (todos > 0 && todosLiso > 0) std::printf("razão todos os controles / preenchimentos: %.1f\n", todos / todosLiso);
  if (f300 > 0 && f300Liso > 0) std::printf("razão 300 controles / preenchimentos: %.1f\n", f300 / f300Liso);
  return 0;
}
