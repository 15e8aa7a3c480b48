// SVG documents through librsvg.
#include <librsvg/rsvg.h>

#include <new>

#include "motor/Interno.h"

// Owns one librsvg handle and drops its reference when deleted.
struct SkmSvg {
  RsvgHandle* Handle = nullptr;
  ~SkmSvg() {
    if (Handle) g_object_unref(Handle);
  }
};

extern "C" {

SKM_API SkmSvg* skm_svg_criar(const void* ADados, size_t ABytes) {
  if (!ADados || ABytes == 0) return nullptr;
  GError* erro = nullptr;
  // On a parse failure, librsvg returns null and may fill erro, which is freed here; the caller
  // gets null.
  RsvgHandle* h = rsvg_handle_new_from_data(static_cast<const guint8*>(ADados), ABytes, &erro);
  if (!h) {
    if (erro) g_error_free(erro);
    return nullptr;
  }
  // At 96 DPI, physical units map to CSS pixels; for example, 1in becomes 96.
  rsvg_handle_set_dpi(h, 96.0);
  auto* v = new (std::nothrow) SkmSvg();
  if (!v) {
    g_object_unref(h);
    return nullptr;
  }
  v->Handle = h;
  return v;
}

SKM_API void skm_svg_liberar(SkmSvg* AV) { delete AV; }

SKM_API int skm_svg_tamanho(const SkmSvg* AV, float* ALargura, float* AAltura) {
  if (!AV) return 0;
  double w = 0, h = 0;
  // Pixel sizes are used when the root's width and height resolve. Otherwise the view box's size
  // is used, and if there is neither, 0 is returned.
  if (!rsvg_handle_get_intrinsic_size_in_pixels(AV->Handle, &w, &h)) {
    // No width and height on the root: fall back to the view box.
    gboolean temLargura, temAltura, temCaixa;
    RsvgLength lw, lh;
    RsvgRectangle caixa;
    rsvg_handle_get_intrinsic_dimensions(AV->Handle, &temLargura, &lw, &temAltura, &lh, &temCaixa, &caixa);
    if (!temCaixa) return 0;
    w = caixa.width, h = caixa.height;
  }
  if (ALargura) *ALargura = static_cast<float>(w);
  if (AAltura) *AAltura = static_cast<float>(h);
  return 1;
}

SKM_API void skm_svg_desenhar(SkmSuperficie* AS, const SkmSvg* AV, float AX, float AY, float AW, float AH) {
  if (!AS || !AV || AW <= 0 || AH <= 0) return;
  // librsvg fits the document into this rectangle. save and restore keep its context changes from
  // leaking.
  const RsvgRectangle alvo{AX, AY, AW, AH};
  cairo_save(AS->Cr);
  rsvg_handle_render_document(AV->Handle, AS->Cr, &alvo, nullptr);
  cairo_restore(AS->Cr);
}

}  // extern "C"
