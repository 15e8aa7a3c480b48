// Thumbnails per second: the image cache turning 200 KB JPEG and PNG sources into 64-pixel
// thumbnails (decoding and scaling through the engine, plus its own bookkeeping), against
// gdk-pixbuf decoding and scaling the same bytes with nothing around it. Printed at the end:
// the cache's rate over gdk-pixbuf's (the goal is at least 0.9).
#include <benchmark/benchmark.h>
#include <gdk-pixbuf/gdk-pixbuf.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "controles/lista/CacheImagens.h"
#include "plataforma/motor/FuncoesMotor.h"

#include "bench/RelatorioComTempos.h"

namespace {

constexpr int kLado = 64;
constexpr std::size_t kAlvoBytes = 200 * 1024;

// A photograph-like picture: smooth gradients with grain, so the encoders cannot shrink it to
// nothing. Encoded again at a new size until it comes within a few percent of 200 KB.
TBytes Fonte(const char* AFormato) {
  std::mt19937 sorte(7);
  int lado = 400;
  TBytes melhor;
  for (int tentativa = 0; tentativa < 8; ++tentativa) {
    GdkPixbuf* pb = gdk_pixbuf_new(GDK_COLORSPACE_RGB, FALSE, 8, lado, lado * 3 / 4);
    const int w = gdk_pixbuf_get_width(pb), h = gdk_pixbuf_get_height(pb), passo = gdk_pixbuf_get_rowstride(pb);
    guchar* px = gdk_pixbuf_get_pixels(pb);
    std::uniform_int_distribution<int> grao(-24, 24);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        guchar* p = px + y * passo + x * 3;
        p[0] = guchar(std::clamp(128 + int(100 * std::sin(x / 37.0)) + grao(sorte), 0, 255));
        p[1] = guchar(std::clamp(y * 255 / h + grao(sorte), 0, 255));
        p[2] = guchar(std::clamp(x * 255 / w + grao(sorte) / 2, 0, 255));
      }
    gchar* buffer = nullptr;
    gsize tamanho = 0;
    gdk_pixbuf_save_to_buffer(pb, &buffer, &tamanho, AFormato, nullptr, nullptr);
    g_object_unref(pb);
    melhor.assign(buffer, buffer + tamanho);
    g_free(buffer);
    const double razao = double(kAlvoBytes) / double(tamanho);
    if (std::abs(razao - 1) < 0.03) break;
    lado = std::max(16, int(lado * std::sqrt(razao)));
  }
  return melhor;
}

const TBytes& Jpeg() {
  static const TBytes b = Fonte("jpeg");
  return b;
}
const TBytes& Png() {
  static const TBytes b = Fonte("png");
  return b;
}

// The cache asks for a new key each time, so every iteration decodes and scales; the default
// capacity evicts as it goes, as it does in a list.
void Cache(benchmark::State& AEstado, const TBytes& AFonte) {
  TCacheImagensC cache(nullptr);
  cache.OnCarregarLote = [&](TCacheImagensC*, const std::vector<std::string>& AChaves, TDestinoImagensC& ADestino) {
    for (const std::string& k : AChaves) ADestino.Definir(k, AFonte);
  };
  std::uint64_t n = 0;
  for (auto _ : AEstado) {
    const bool ok = cache.Garantir({"k" + std::to_string(n++)}, kLado);
    benchmark::DoNotOptimize(ok);
    if (!ok) AEstado.SkipWithError("a miniatura não chegou");
  }
  AEstado.SetItemsProcessed(std::int64_t(AEstado.iterations()));
}

// gdk-pixbuf alone: decode the bytes, scale to fit the side (bilinear, as the engine does).
void SoGdkPixbuf(benchmark::State& AEstado, const TBytes& AFonte) {
  for (auto _ : AEstado) {
    GdkPixbufLoader* l = gdk_pixbuf_loader_new();
    gdk_pixbuf_loader_write(l, AFonte.data(), AFonte.size(), nullptr);
    gdk_pixbuf_loader_close(l, nullptr);
    GdkPixbuf* pb = gdk_pixbuf_loader_get_pixbuf(l);
    const int w = gdk_pixbuf_get_width(pb), h = gdk_pixbuf_get_height(pb);
    const double e = double(kLado) / std::max(w, h);
    GdkPixbuf* m = gdk_pixbuf_scale_simple(pb, std::max(1, int(std::lround(w * e))),
                                           std::max(1, int(std::lround(h * e))), GDK_INTERP_BILINEAR);
    benchmark::DoNotOptimize(m);
    g_object_unref(m);
    g_object_unref(l);
  }
  AEstado.SetItemsProcessed(std::int64_t(AEstado.iterations()));
}

void BM_CacheJpeg(benchmark::State& AE) { Cache(AE, Jpeg()); }
void BM_GdkPixbufJpeg(benchmark::State& AE) { SoGdkPixbuf(AE, Jpeg()); }
void BM_CachePng(benchmark::State& AE) { Cache(AE, Png()); }
void BM_GdkPixbufPng(benchmark::State& AE) { SoGdkPixbuf(AE, Png()); }
BENCHMARK(BM_CacheJpeg)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GdkPixbufJpeg)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CachePng)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GdkPixbufPng)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (!CarregarMotor(SKMOTOR_CAMINHO)) {
    std::fprintf(stderr, "motor gráfico indisponível\n");
    return 1;
  }
  std::printf("fontes: JPEG %zu bytes, PNG %zu bytes; miniaturas de %d pixels\n", Jpeg().size(), Png().size(), kLado);
  benchmark::Initialize(&argc, argv);
  TRelatorioComTempos relatorio;
  benchmark::RunSpecifiedBenchmarks(&relatorio);
  for (const char* formato : {"Jpeg", "Png"}) {
    const double cache = relatorio.Tempos[std::string("BM_Cache") + formato];
    const double gdk = relatorio.Tempos[std::string("BM_GdkPixbuf") + formato];
    if (cache > 0 && gdk > 0)
      std::printf("%s: cache %.1f miniaturas/s, gdk-pixbuf %.1f/s, razão %.3f (meta >= 0.9)\n", formato, 1e3 / cache,
                  1e3 / gdk, gdk / cache);
  }
  return 0;
}
