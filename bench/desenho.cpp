// Painting one full 600 × 484 frame of the main window's kind offscreen with the drawing
// primitives: a toolbar, a progress area with spinner and bar, five cards with shadows,
// icons, texts and badges, and a status bar. Measured straight into a registered paint
// buffer (the direct path), through the scratch surface (the copy path, the peer in the same
// run), and with the processor-cached shadows instead of the engine's blur.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "controles/desenho/Desenho.h"
#include "controles/desenho/Tema.h"
#include "plataforma/janelas/Canvas.h"
#include "plataforma/motor/FuncoesMotor.h"

#include "bench/RelatorioComTempos.h"

namespace {

// The bitmap size, the background fill and the status bar's position are all derived from these.
constexpr int kLargura = 600, kAltura = 484;

// Indexed by card number 0 to 4, so at least five paths are needed. Entry 1 is also the toolbar's
// last button.
const char* kIcones[] = {"M12 3v12m-5-5l5 5 5-5M5 20h14", "M6 6l12 12M18 6L6 18", "M12 3a9 9 0 1 0 0.01 0M12 7v5l3 3",
                         "M12 3l8 4.5v9L12 21l-8-4.5v-9zM12 12l8-4.5M12 12v9M12 12L4 7.5", kCaminhoCheck};

// Sets height, style and colour on every call, so one text's font settings never carry over to the
// next. The default flags centre vertically only.
void Texto(TCanvas& AC, const std::string& AT, const TRetangulo& AR, int AAltura, TEstiloFonte AEstilo, TCor ACor,
           std::uint32_t AFlags = dtCentroVertical) {
  AC.Font().SetHeight(-AAltura);
  AC.Font().SetStyle(AEstilo);
  AC.Font().SetColor(ACor);
  DesenharTexto(AC, AT, AR, AFlags);
}

void PintarQuadro(TCanvas& AC, bool ASombraCacheada, double AFase) {
  // The whole frame is filled first, so nothing from the previous iteration shows through.
  PreencherRetangulo(AC, TRetangulo{0, 0, kLargura, kAltura}, Paleta.SuperficieArea);
  // Toolbar with title, platform pill and window buttons.
  PreencherRetangulo(AC, TRetangulo{0, 0, kLargura, 40}, Paleta.Acento);
  Texto(AC, "Orbanta Atualização", TRetangulo{16, 0, 300, 40}, 15, fsNegrito, Paleta.SobreAcento);
  RetanguloArredondado(AC, TRetangulo{470, 10, 520, 30}, 50, 1, Paleta.AcentoBorda, Paleta.AcentoPill);
  Texto(AC, "x64", TRetangulo{470, 10, 520, 30}, 11, 0, Paleta.SobreAcento, dtCentro | dtCentroVertical);
  TracarCaminho(AC, "M5 12h14", Paleta.SobreAcento, 24, 2, 16, 12, 540);
  TracarCaminho(AC, kIcones[1], Paleta.SobreAcento, 24, 2, 16, 12, 570);
  // Progress area: spinner, two step texts, progress bar.
  RetanguloArredondado(AC, TRetangulo{12, 52, 588, 132}, Paleta.RaioPainel(), 1, Paleta.Borda, Paleta.Superficie);
  {
    TPonteDesenho d(AC, TRetangulo{24, 62, 60, 98}, 2);
    // The spinner is drawn only when the bridge converts to true. Otherwise the rest of the frame
    // is still painted.
    if (d) {
      Arco(d.Tela(), Paleta.SuperficieAlt, 3, 0, 360, 42, 80, 16.5);
      // The arc's start follows AFase. At fase 0.5 it starts at 45° and sweeps 180°, and each
      // frame turns it by 0.016 × 360 = 5.76°.
      Arco(d.Tela(), Paleta.Acento, 3, 360 * AFase - 135, 180, 42, 80, 16.5);
    }
  }
  Texto(AC, "Baixando OrbantaCaixa", TRetangulo{72, 62, 570, 80}, 13, fsNegrito, Paleta.Texto);
  Texto(AC, "Baixando 42%", TRetangulo{72, 80, 570, 98}, 11, 0, Paleta.TextoMuted);
  RetanguloArredondado(AC, TRetangulo{24, 110, 576, 120}, 5, 0, clNone, Paleta.SuperficieAlt);
  // Integer arithmetic: 552 × 42 / 100 = 231, so the fill ends at x 255, 42% of the track.
  RetanguloArredondado(AC, TRetangulo{24, 110, 24 + 552 * 42 / 100, 120}, 5, 0, clNone, Paleta.Acento);
  // Five cards.
  const char* nomes[] = {"OrbantaCaixa", "OrbantaRetaguarda", "OrbantaFiscal", "OrbantaEstoque", "OrbantaPDV"};
  const char* estados[] = {"Atualizado", "Baixando 42%", "Na fila", "Falhou", "Conferindo\xE2\x80\xA6"};
  const TCor cores[] = {Paleta.Sucesso, Paleta.Acento, Paleta.TextoMuted, Paleta.Erro, Paleta.Alerta};
  for (int i = 0; i < 5; ++i) {
    // Card i spans 148 + 56i to 148 + 56i + 48, leaving 8-pixel gaps. Card 4 ends at 420, above
    // the status bar at 456.
    const TRetangulo card{20, 148 + i * 56, 580, 148 + i * 56 + 48};
    // The shadow is drawn before the card body, so the body covers its inner part. ASombraCacheada
    // picks the cached shadow or the engine's blur.
    if (ASombraCacheada)
      DesenharSombraCacheada(AC, card, Paleta.RaioPainel(), SombraDeElevacao(1, clBlack));
    else
      DesenharElevacao(AC, card, Paleta.RaioPainel(), clBlack, 1);
    RetanguloArredondado(AC, card, Paleta.RaioPainel(), 1, Paleta.Separador, Paleta.Superficie);
    RetanguloArredondado(AC, TRetangulo{card.Left + 8, card.Top + 8, card.Left + 40, card.Top + 40}, 6, 0, clNone,
                         Paleta.Halo);
    TracarCaminho(AC, kIcones[i], Paleta.Acento, 24, 2, 24, card.Top + 12, card.Left + 12);
    Texto(AC, nomes[i], TRetangulo{card.Left + 52, card.Top + 6, card.Left + 380, card.Top + 24}, 13, fsNegrito,
          Paleta.Texto);
    Texto(AC, "12 \xE2\x86\x92 13 \xC2\xB7 64 bits",
          TRetangulo{card.Left + 52, card.Top + 24, card.Left + 380, card.Top + 42}, 11, 0, Paleta.TextoMuted);
    // A 108 × 20 badge 12 pixels from the card's right edge: x 452 to 568.
    const TRetangulo selo{card.Right - 120, card.Top + 14, card.Right - 12, card.Top + 34};
    RetanguloArredondado(AC, selo, 50, 1, cores[i], MisturarCores(cores[i], clWhite, 0.88));
    Texto(AC, estados[i], selo, 11, fsNegrito, cores[i], dtCentro | dtCentroVertical);
  }
  // Status bar.
  PreencherRetangulo(AC, TRetangulo{0, kAltura - 28, kLargura, kAltura}, Paleta.Superficie);
  // A one-pixel separator on the status bar's top edge at y 456.
  FaixaHorizontal(AC, 0, kLargura, 1, Paleta.Separador, kAltura - 28);
  Texto(AC, "5 programas", TRetangulo{12, kAltura - 28, 200, kAltura}, 11, 0, Paleta.TextoMuted);
  // The three status texts are aligned left, centre and right in three bands across the bar.
  Texto(AC, FormatarMoeda(0) + " \xC2\xB7 v1.0", TRetangulo{200, kAltura - 28, 400, kAltura}, 11, 0, Paleta.TextoMuted,
        dtCentro | dtCentroVertical);
  Texto(AC, "Fecha em 8 s", TRetangulo{400, kAltura - 28, 588, kAltura}, 11, 0, Paleta.TextoMuted,
        dtDireita | dtCentroVertical);
}

void Quadro(benchmark::State& AEstado, bool ADireto, bool ACacheada) {
  // The bitmap and canvas are created once, outside the timed loop. Only the direct variants
  // register the bitmap.
  auto bitmap = TBitmap32::Criar(kLargura, kAltura);
  if (ADireto) RegistrarBufferDireto(bitmap.get());
  TCanvas c(*bitmap);
  c.Brush().Style = bsClear;
  double fase = 0;
  for (auto _ : AEstado) {
    PintarQuadro(c, ACacheada, fase);
    // Each frame draws the spinner at a new angle. Everything else is repainted identically.
    fase += 0.016;
    benchmark::DoNotOptimize(bitmap->Pixels());
  }
  RemoverBufferDireto(bitmap.get());
  // kIsRate divides the iteration count by the elapsed time, giving frames per second.
  AEstado.counters["quadros/s"] = benchmark::Counter(AEstado.iterations(), benchmark::Counter::kIsRate);
}

void BM_QuadroDireto(benchmark::State& AE) { Quadro(AE, true, false); }
void BM_QuadroCopia(benchmark::State& AE) { Quadro(AE, false, false); }
void BM_QuadroDiretoSombraCacheada(benchmark::State& AE) { Quadro(AE, true, true); }

BENCHMARK(BM_QuadroDireto)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QuadroCopia)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QuadroDiretoSombraCacheada)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (!CarregarMotor(SKMOTOR_CAMINHO)) {
    std::fprintf(stderr, "motor gráfico indisponível\n");
    return 1;
  }
  benchmark::Initialize(&argc, argv);
  TRelatorioComTempos relatorio;
  benchmark::RunSpecifiedBenchmarks(&relatorio);
  // operator[] reads 0 for a filtered-out benchmark. Only direto is checked, so a missing peer
  // prints a ratio of 0.
  const double direto = relatorio.Tempos["BM_QuadroDireto"], copia = relatorio.Tempos["BM_QuadroCopia"],
               cacheada = relatorio.Tempos["BM_QuadroDiretoSombraCacheada"];
  if (direto > 0)
    std::printf("quadro 600x484: direto %.2f ms; cópia/direto %.2f; sombra cacheada/motor %.2f\n", direto,
                copia / direto, cacheada / direto);
  return 0;
}
