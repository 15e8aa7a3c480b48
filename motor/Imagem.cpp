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
  void operator()(void* o) const { g_object_unref(o); }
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

uint32_t Premultiplicar(unsigned r, unsigned g, unsigned b, unsigned a) {
  if (a == 0) return 0;
  if (a < 255) {
    r = (r * a + 127) / 255;
    g = (g * a + 127) / 255;
    b = (b * a + 127) / 255;
  }
  return (uint32_t(a) << 24) | (r << 16) | (g << 8) | b;
}

void Despremultiplicar(uint32_t p, guchar* rgba) {
  const unsigned a = p >> 24;
  unsigned r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
  if (a > 0 && a < 255) {
    r = std::min(255u, (r * 255 + a / 2) / a);
    g = std::min(255u, (g * 255 + a / 2) / a);
    b = std::min(255u, (b * 255 + a / 2) / a);
  }
  rgba[0] = guchar(r), rgba[1] = guchar(g), rgba[2] = guchar(b), rgba[3] = guchar(a);
}

// Only 8-bit RGB and RGBA exist in gdk-pixbuf today; anything else is refused rather than misread.
SkmImagem* DePixbuf(GdkPixbuf* origem) {
  if (!origem) return nullptr;
  TPixbuf orientado(gdk_pixbuf_apply_embedded_orientation(origem));
  GdkPixbuf* pb = orientado ? orientado.get() : origem;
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
TPixbuf ParaPixbuf(const void* pixels, int largura, int altura, int passo) {
  TPixbuf pb(gdk_pixbuf_new(GDK_COLORSPACE_RGB, TRUE, 8, largura, altura));
  if (!pb) return pb;
  guchar* destino = gdk_pixbuf_get_pixels(pb.get());
  const int passoDestino = gdk_pixbuf_get_rowstride(pb.get());
  for (int y = 0; y < altura; ++y) {
    const auto* s = reinterpret_cast<const uint32_t*>(static_cast<const unsigned char*>(pixels) + size_t(y) * passo);
    guchar* d = destino + size_t(y) * passoDestino;
    for (int x = 0; x < largura; ++x) Despremultiplicar(s[x], d + 4 * x);
  }
  return pb;
}

}  // namespace

extern "C" SKM_API SkmImagem* skm_imagem_de_bytes(const void* dados, size_t bytes) {
  if (!dados || bytes == 0) return nullptr;
  TCarregador carregador(gdk_pixbuf_loader_new());
  if (!carregador) return nullptr;
  TErro erro;
  const bool escreveu = gdk_pixbuf_loader_write(carregador.get(), static_cast<const guchar*>(dados), bytes, &erro);
  // Closing is required even after a failed write, or the loader complains when it is freed.
  TErro erroFechar;
  const bool fechou = gdk_pixbuf_loader_close(carregador.get(), &erroFechar);
  if (!escreveu || !fechou) return nullptr;
  return DePixbuf(gdk_pixbuf_loader_get_pixbuf(carregador.get()));
}

namespace {

// The size of a picture fitted into a square of the side, keeping its proportions.
void TamanhoNoQuadrado(int largura, int altura, int lado, int* w, int* h) {
  const double escala = double(lado) / std::max(largura, altura);
  *w = std::max(1, int(std::lround(largura * escala)));
  *h = std::max(1, int(std::lround(altura * escala)));
}

// Asks the loader for the fitted size before it decodes: the JPEG loader then decodes at a
// reduced scale, and every loader hands back a picture of that size, so no full-size copy is
// ever converted.
void AoSaberTamanho(GdkPixbufLoader* carregador, int largura, int altura, gpointer lado) {
  if (largura <= 0 || altura <= 0) return;
  int w = 0, h = 0;
  TamanhoNoQuadrado(largura, altura, GPOINTER_TO_INT(lado), &w, &h);
  gdk_pixbuf_loader_set_size(carregador, w, h);
}

}  // namespace

extern "C" SKM_API SkmImagem* skm_imagem_miniatura_de_bytes(const void* dados, size_t bytes, int lado) {
  if (!dados || bytes == 0 || lado <= 0) return nullptr;
  TCarregador carregador(gdk_pixbuf_loader_new());
  if (!carregador) return nullptr;
  g_signal_connect(carregador.get(), "size-prepared", G_CALLBACK(AoSaberTamanho), GINT_TO_POINTER(lado));
  TErro erro;
  const bool escreveu = gdk_pixbuf_loader_write(carregador.get(), static_cast<const guchar*>(dados), bytes, &erro);
  TErro erroFechar;
  const bool fechou = gdk_pixbuf_loader_close(carregador.get(), &erroFechar);
  if (!escreveu || !fechou) return nullptr;
  GdkPixbuf* pb = gdk_pixbuf_loader_get_pixbuf(carregador.get());
  if (!pb) return nullptr;
  // A loader that ignored the size (none does today) still yields the fitted picture.
  int w = 0, h = 0;
  TamanhoNoQuadrado(gdk_pixbuf_get_width(pb), gdk_pixbuf_get_height(pb), lado, &w, &h);
  if (w == gdk_pixbuf_get_width(pb) && h == gdk_pixbuf_get_height(pb)) return DePixbuf(pb);
  TPixbuf ajustado(gdk_pixbuf_scale_simple(pb, w, h, GDK_INTERP_BILINEAR));
  return DePixbuf(ajustado.get());
}

extern "C" SKM_API SkmImagem* skm_imagem_de_arquivo(const char* caminho) {
  if (!caminho || !*caminho) return nullptr;
  TErro erro;
  TPixbuf pb(gdk_pixbuf_new_from_file(caminho, &erro));
  return DePixbuf(pb.get());
}

extern "C" SKM_API void skm_imagem_liberar(SkmImagem* i) { delete i; }

extern "C" SKM_API int skm_imagem_tamanho(const SkmImagem* i, int* largura, int* altura) {
  if (!i) return 0;
  if (largura) *largura = i->Largura;
  if (altura) *altura = i->Altura;
  return 1;
}

extern "C" SKM_API const void* skm_imagem_pixels(const SkmImagem* i) { return i ? i->Pixels.data() : nullptr; }

// gdk-pixbuf's bilinear mode integrates over each destination pixel's footprint when
// shrinking and interpolates when enlarging, weighting colours by alpha, which is what
// icons and thumbnails need.
extern "C" SKM_API int skm_pixels_escalar(const void* origem, int largura, int altura, int passo, void* destino,
                                          int largura_destino, int altura_destino, int passo_destino) {
  if (!origem || !destino || largura <= 0 || altura <= 0 || largura_destino <= 0 || altura_destino <= 0 ||
      passo < 4 * largura || passo_destino < 4 * largura_destino)
    return 0;
  TPixbuf fonte = ParaPixbuf(origem, largura, altura, passo);
  if (!fonte) return 0;
  TPixbuf escalado(gdk_pixbuf_scale_simple(fonte.get(), largura_destino, altura_destino, GDK_INTERP_BILINEAR));
  if (!escalado) return 0;
  const guchar* s0 = gdk_pixbuf_read_pixels(escalado.get());
  const int passoEscalado = gdk_pixbuf_get_rowstride(escalado.get());
  for (int y = 0; y < altura_destino; ++y) {
    const guchar* s = s0 + size_t(y) * passoEscalado;
    auto* d = reinterpret_cast<uint32_t*>(static_cast<unsigned char*>(destino) + size_t(y) * passo_destino);
    for (int x = 0; x < largura_destino; ++x, s += 4) d[x] = Premultiplicar(s[0], s[1], s[2], s[3]);
  }
  return 1;
}

extern "C" SKM_API int skm_png_codificar(const void* pixels, int largura, int altura, int passo, void** saida,
                                         size_t* bytes) {
  if (!pixels || !saida || !bytes || largura <= 0 || altura <= 0 || passo < 4 * largura) return 0;
  *saida = nullptr, *bytes = 0;
  TPixbuf pb = ParaPixbuf(pixels, largura, altura, passo);
  if (!pb) return 0;
  gchar* buffer = nullptr;
  gsize tamanho = 0;
  TErro erro;
  if (!gdk_pixbuf_save_to_buffer(pb.get(), &buffer, &tamanho, "png", &erro, nullptr)) return 0;
  *saida = buffer, *bytes = tamanho;
  return 1;
}

extern "C" SKM_API void skm_memoria_liberar(void* p) { g_free(p); }
