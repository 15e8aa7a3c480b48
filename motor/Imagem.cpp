// Pictures: decoding through the system's gdk-pixbuf loaders, resampling and PNG encoding.
// gdk-pixbuf speaks straight (non-premultiplied) RGBA bytes; the rest of the engine speaks
// premultiplied ARGB32 words, so every entry and exit converts once.
#include <gdk-pixbuf/gdk-pixbuf.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <new>
#include <vector>

#include "motor/skmotor.h"

struct SkmImagem {
  int Largura = 0, Altura = 0;
  std::vector<uint32_t> Pixels;
};

namespace {

struct TSoltarObjeto {
  void operator()(void* AO) const { g_object_unref(AO); }
};
using TPixbuf = std::unique_ptr<GdkPixbuf, TSoltarObjeto>;
using TCarregador = std::unique_ptr<GdkPixbufLoader, TSoltarObjeto>;

// A GError out-parameter that frees what it receives.
class TErro {
public:
  ~TErro() {
    if (FE) g_error_free(FE);
  }
  GError** operator&() { return &FE; }

private:
  GError* FE = nullptr;
};

uint32_t Premultiplicar(unsigned AR, unsigned AG, unsigned AB, unsigned AA) {
  if (AA == 0) return 0;
  if (AA < 255) {
    AR = (AR * AA + 127) / 255;
    AG = (AG * AA + 127) / 255;
    AB = (AB * AA + 127) / 255;
  }
  return (uint32_t(AA) << 24) | (AR << 16) | (AG << 8) | AB;
}

void Despremultiplicar(uint32_t AP, guchar* ARgba) {
  const unsigned a = AP >> 24;
  unsigned r = (AP >> 16) & 0xFF, g = (AP >> 8) & 0xFF, b = AP & 0xFF;
  if (a > 0 && a < 255) {
    r = std::min(255u, (r * 255 + a / 2) / a);
    g = std::min(255u, (g * 255 + a / 2) / a);
    b = std::min(255u, (b * 255 + a / 2) / a);
  }
  ARgba[0] = guchar(r), ARgba[1] = guchar(g), ARgba[2] = guchar(b), ARgba[3] = guchar(a);
}

// Only 8-bit RGB and RGBA exist in gdk-pixbuf today; anything else is refused rather than misread.
SkmImagem* DePixbuf(GdkPixbuf* AOrigem) {
  if (!AOrigem) return nullptr;
  TPixbuf orientado(gdk_pixbuf_apply_embedded_orientation(AOrigem));
  GdkPixbuf* pb = orientado ? orientado.get() : AOrigem;
  const int w = gdk_pixbuf_get_width(pb), h = gdk_pixbuf_get_height(pb);
  const int canais = gdk_pixbuf_get_n_channels(pb), passo = gdk_pixbuf_get_rowstride(pb);
  const bool alfa = gdk_pixbuf_get_has_alpha(pb);
  if (w <= 0 || h <= 0 || gdk_pixbuf_get_bits_per_sample(pb) != 8 || canais != (alfa ? 4 : 3)) return nullptr;
  auto* img = new (std::nothrow) SkmImagem;
  if (!img) return nullptr;
  img->Largura = w, img->Altura = h;
  img->Pixels.resize(size_t(w) * h);
  const guchar* linhas = gdk_pixbuf_read_pixels(pb);
  for (int y = 0; y < h; ++y) {
    const guchar* s = linhas + size_t(y) * passo;
    uint32_t* d = img->Pixels.data() + size_t(y) * w;
    for (int x = 0; x < w; ++x, s += canais) d[x] = Premultiplicar(s[0], s[1], s[2], alfa ? s[3] : 255);
  }
  return img;
}

// A straight-RGBA pixbuf holding premultiplied ARGB32 pixels.
TPixbuf ParaPixbuf(const void* APixels, int ALargura, int AAltura, int APasso) {
  TPixbuf pb(gdk_pixbuf_new(GDK_COLORSPACE_RGB, TRUE, 8, ALargura, AAltura));
  if (!pb) return pb;
  guchar* destino = gdk_pixbuf_get_pixels(pb.get());
  const int passoDestino = gdk_pixbuf_get_rowstride(pb.get());
  for (int y = 0; y < AAltura; ++y) {
    const auto* s = reinterpret_cast<const uint32_t*>(static_cast<const unsigned char*>(APixels) + size_t(y) * APasso);
    guchar* d = destino + size_t(y) * passoDestino;
    for (int x = 0; x < ALargura; ++x) Despremultiplicar(s[x], d + 4 * x);
  }
  return pb;
}

}  // namespace

extern "C" SKM_API SkmImagem* skm_imagem_de_bytes(const void* ADados, size_t ABytes) {
  if (!ADados || ABytes == 0) return nullptr;
  TCarregador carregador(gdk_pixbuf_loader_new());
  if (!carregador) return nullptr;
  TErro erro;
  const bool escreveu = gdk_pixbuf_loader_write(carregador.get(), static_cast<const guchar*>(ADados), ABytes, &erro);
  // Closing is required even after a failed write, or the loader complains when it is freed.
  TErro erroFechar;
  const bool fechou = gdk_pixbuf_loader_close(carregador.get(), &erroFechar);
  if (!escreveu || !fechou) return nullptr;
  return DePixbuf(gdk_pixbuf_loader_get_pixbuf(carregador.get()));
}

namespace {

// The size of a picture fitted into a square of the side, keeping its proportions.
void TamanhoNoQuadrado(int ALargura, int AAltura, int ALado, int* AW, int* AH) {
  const double escala = double(ALado) / std::max(ALargura, AAltura);
  *AW = std::max(1, int(std::lround(ALargura * escala)));
  *AH = std::max(1, int(std::lround(AAltura * escala)));
}

// Asks the loader for the fitted size before it decodes: the JPEG loader then decodes at a
// reduced scale, and every loader hands back a picture of that size, so no full-size copy is
// ever converted.
void AoSaberTamanho(GdkPixbufLoader* ACarregador, int ALargura, int AAltura, gpointer ALado) {
  if (ALargura <= 0 || AAltura <= 0) return;
  int w = 0, h = 0;
  TamanhoNoQuadrado(ALargura, AAltura, GPOINTER_TO_INT(ALado), &w, &h);
  gdk_pixbuf_loader_set_size(ACarregador, w, h);
}

}  // namespace

extern "C" SKM_API SkmImagem* skm_imagem_miniatura_de_bytes(const void* ADados, size_t ABytes, int ALado) {
  if (!ADados || ABytes == 0 || ALado <= 0) return nullptr;
  TCarregador carregador(gdk_pixbuf_loader_new());
  if (!carregador) return nullptr;
  g_signal_connect(carregador.get(), "size-prepared", G_CALLBACK(AoSaberTamanho), GINT_TO_POINTER(ALado));
  TErro erro;
  const bool escreveu = gdk_pixbuf_loader_write(carregador.get(), static_cast<const guchar*>(ADados), ABytes, &erro);
  TErro erroFechar;
  const bool fechou = gdk_pixbuf_loader_close(carregador.get(), &erroFechar);
  if (!escreveu || !fechou) return nullptr;
  GdkPixbuf* pb = gdk_pixbuf_loader_get_pixbuf(carregador.get());
  if (!pb) return nullptr;
  // A loader that ignored the size (none does today) still yields the fitted picture.
  int w = 0, h = 0;
  TamanhoNoQuadrado(gdk_pixbuf_get_width(pb), gdk_pixbuf_get_height(pb), ALado, &w, &h);
  if (w == gdk_pixbuf_get_width(pb) && h == gdk_pixbuf_get_height(pb)) return DePixbuf(pb);
  TPixbuf ajustado(gdk_pixbuf_scale_simple(pb, w, h, GDK_INTERP_BILINEAR));
  return DePixbuf(ajustado.get());
}

extern "C" SKM_API SkmImagem* skm_imagem_de_arquivo(const char* ACaminho) {
  if (!ACaminho || !*ACaminho) return nullptr;
  TErro erro;
  TPixbuf pb(gdk_pixbuf_new_from_file(ACaminho, &erro));
  return DePixbuf(pb.get());
}

extern "C" SKM_API void skm_imagem_liberar(SkmImagem* AI) { delete AI; }

extern "C" SKM_API int skm_imagem_tamanho(const SkmImagem* AI, int* ALargura, int* AAltura) {
  if (!AI) return 0;
  if (ALargura) *ALargura = AI->Largura;
  if (AAltura) *AAltura = AI->Altura;
  return 1;
}

extern "C" SKM_API const void* skm_imagem_pixels(const SkmImagem* AI) { return AI ? AI->Pixels.data() : nullptr; }

// gdk-pixbuf's bilinear mode integrates over each destination pixel's footprint when
// shrinking and interpolates when enlarging, weighting colours by alpha, which is what
// icons and thumbnails need.
extern "C" SKM_API int skm_pixels_escalar(const void* AOrigem, int ALargura, int AAltura, int APasso, void* ADestino,
                                          int ALarguraDestino, int AAlturaDestino, int APassoDestino) {
  if (!AOrigem || !ADestino || ALargura <= 0 || AAltura <= 0 || ALarguraDestino <= 0 || AAlturaDestino <= 0 ||
      APasso < 4 * ALargura || APassoDestino < 4 * ALarguraDestino)
    return 0;
  TPixbuf fonte = ParaPixbuf(AOrigem, ALargura, AAltura, APasso);
  if (!fonte) return 0;
  TPixbuf escalado(gdk_pixbuf_scale_simple(fonte.get(), ALarguraDestino, AAlturaDestino, GDK_INTERP_BILINEAR));
  if (!escalado) return 0;
  const guchar* s0 = gdk_pixbuf_read_pixels(escalado.get());
  const int passoEscalado = gdk_pixbuf_get_rowstride(escalado.get());
  for (int y = 0; y < AAlturaDestino; ++y) {
    const guchar* s = s0 + size_t(y) * passoEscalado;
    auto* d = reinterpret_cast<uint32_t*>(static_cast<unsigned char*>(ADestino) + size_t(y) * APassoDestino);
    for (int x = 0; x < ALarguraDestino; ++x, s += 4) d[x] = Premultiplicar(s[0], s[1], s[2], s[3]);
  }
  return 1;
}

extern "C" SKM_API int skm_png_codificar(const void* APixels, int ALargura, int AAltura, int APasso, void** ASaida,
                                         size_t* ABytes) {
  if (!APixels || !ASaida || !ABytes || ALargura <= 0 || AAltura <= 0 || APasso < 4 * ALargura) return 0;
  *ASaida = nullptr, *ABytes = 0;
  TPixbuf pb = ParaPixbuf(APixels, ALargura, AAltura, APasso);
  if (!pb) return 0;
  gchar* buffer = nullptr;
  gsize tamanho = 0;
  TErro erro;
  if (!gdk_pixbuf_save_to_buffer(pb.get(), &buffer, &tamanho, "png", &erro, nullptr)) return 0;
  *ASaida = buffer, *ABytes = tamanho;
  return 1;
}

extern "C" SKM_API void skm_memoria_liberar(void* AP) { g_free(AP); }
