// SVG documents through librsvg.
#include <librsvg/rsvg.h>

#include <new>

#include "motor/Interno.h"

struct SkmSvg {
  RsvgHandle* Handle = nullptr;
  ~SkmSvg() {
    if (Handle) g_object_unref(Handle);
  }
};

extern "C" {

SKM_API SkmSvg* skm_svg_criar(const void* dados, size_t bytes) {
  if (!dados || bytes == 0) return nullptr;
  GError* erro = nullptr;
  RsvgHandle* h = rsvg_handle_new_from_data(static_cast<const guint8*>(dados), bytes, &erro);
  if (!h) {
    if (erro) g_error_free(erro);
    return nullptr;
  }
  rsvg_handle_set_dpi(h, 96.0);
  auto* v = new (std::nothrow) SkmSvg();
  if (!v) {
    g_object_unref(h);
    return nullptr;
  }
  v->Handle = h;
  return v;
}

SKM_API void skm_svg_liberar(SkmSvg* v) { delete v; }

SKM_API int skm_svg_tamanho(const SkmSvg* v, float* largura, float* altura) {
  if (!v) return 0;
  double w = 0, h = 0;
  if (!rsvg_handle_get_intrinsic_size_in_pixels(v->Handle, &w, &h)) {
    // No width and height on the root: fall back to the view box.
    gboolean temLargura, temAltura, temCaixa;
    RsvgLength lw, lh;
    RsvgRectangle caixa;
    rsvg_handle_get_intrinsic_dimensions(v->Handle, &temLargura, &lw, &temAltura, &lh, &temCaixa, &caixa);
    if (!temCaixa) return 0;
    w = caixa.width, h = caixa.height;
  }
  if (largura) *largura = static_cast<float>(w);
  if (altura) *altura = static_cast<float>(h);
  return 1;
}

SKM_API void skm_svg_desenhar(SkmSuperficie* s, const SkmSvg* v, float x, float y, float w, float h) {
  if (!s || !v || w <= 0 || h <= 0) return;
  const RsvgRectangle alvo{x, y, w, h};
  cairo_save(s->Cr);
  rsvg_handle_render_document(v->Handle, s->Cr, &alvo, nullptr);
  cairo_restore(s->Cr);
}

}  // extern "C"
