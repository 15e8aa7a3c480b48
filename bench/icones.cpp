// Generating the standard sizes (16, 24 and 32 pixels) of 100 PNG icons of 96 × 96 pixels in
// an icon list, as a program does once when it loads its pictures. The peer measured in the
// same run is decoding the same 100 PNG files, the other cost of loading a list.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <vector>

#include "controles/desenho/Desenho.h"
#include "controles/desenho/Icones.h"
#include "controles/desenho/ListaIcones.h"
#include "plataforma/janelas/Canvas.h"
#include "plataforma/motor/FuncoesMotor.h"

#include "bench/RelatorioComTempos.h"

namespace {

constexpr int kIcones = 100, kLado = 96;

// 100 different pictures: the line icons in colours, drawn on a transparent square.
const std::vector<std::vector<std::uint8_t>>& Arquivos() {
  static const std::vector<std::vector<std::uint8_t>> arquivos = [] {
    std::vector<std::vector<std::uint8_t>> r;
    for (int i = 0; i < kIcones; ++i) {
      auto bitmap = TBitmap32::Criar(kLado, kLado, 0);
      RegistrarBufferDireto(bitmap.get());
      {
        TCanvas c(*bitmap);
        c.Brush().Color = clWhite;
        const TCor cor = Rgb(40 + i * 2, 200 - i, 90 + (i * 37) % 120);
        DesenharIcone(c, TIconeC(1 + i % (kQuantidadeIcones - 1)), {0, 0, kLado, kLado}, EscalaDoQuadro(80), cor);
      }
      RemoverBufferDireto(bitmap.get());
      motor::TPixels p;
      p.Largura = p.Altura = kLado;
      p.Dados.assign(bitmap->Pixels(), bitmap->Pixels() + kLado * kLado);
      r.push_back(motor::CodificarPng(p));
    }
    return r;
  }();
  return arquivos;
}

void BM_DecodificarCemPng(benchmark::State& AEstado) {
  for (auto _ : AEstado)
    for (const auto& a : Arquivos()) benchmark::DoNotOptimize(TImagemPngC::DeBytes(a.data(), a.size()));
}

void BM_GerarTamanhosPadraoDeCemPng(benchmark::State& AEstado) {
  std::vector<TPng> imagens;
  for (const auto& a : Arquivos()) imagens.push_back(TImagemPngC::DeBytes(a.data(), a.size()));
  TListaIconesC lista(nullptr);
  for (int i = 0; i < kIcones; ++i) lista.Itens().Add();
  for (auto _ : AEstado) {
    AEstado.PauseTiming();
    // A picture given again drops its generated sizes: every pass generates all 300.
    for (int i = 0; i < kIcones; ++i) {
      lista.Item(i)->SetImagem(nullptr);
      lista.Item(i)->SetImagem(imagens[size_t(i)]);
    }
    AEstado.ResumeTiming();
    lista.PreGerarTudo();
  }
  AEstado.counters["tamanhos/s"] =
      benchmark::Counter(double(AEstado.iterations()) * 3 * kIcones, benchmark::Counter::kIsRate);
}

BENCHMARK(BM_DecodificarCemPng)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GerarTamanhosPadraoDeCemPng)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (!CarregarMotor(SKMOTOR_CAMINHO)) {
    std::fprintf(stderr, "motor gráfico indisponível\n");
    return 1;
  }
  benchmark::Initialize(&argc, argv);
  TRelatorioComTempos relatorio;
  benchmark::RunSpecifiedBenchmarks(&relatorio);
  const double gerar = relatorio.Tempos["BM_GerarTamanhosPadraoDeCemPng"],
               decodificar = relatorio.Tempos["BM_DecodificarCemPng"];
  if (gerar > 0 && decodificar > 0)
    std::printf("100 ícones PNG 96x96: gerar 16/24/32 %.2f ms; decodificar %.2f ms; gerar/decodificar %.2f\n", gerar,
                decodificar, gerar / decodificar);
  return 0;
}
