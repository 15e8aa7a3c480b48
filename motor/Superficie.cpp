// Raster surfaces over caller memory, canvas state, and painting of shapes.
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <new>

#include "motor/Desfoque.h"
#include "motor/Interno.h"

namespace skm {

void DefinirCor(cairo_t* cr, uint32_t argb) {
  cairo_set_source_rgba(cr, ((argb >> 16) & 0xFF) / 255.0, ((argb >> 8) & 0xFF) / 255.0, (argb & 0xFF) / 255.0,
                        (argb >> 24) / 255.0);
}

}  // namespace skm

namespace {

void Componentes(uint32_t argb, double c[4]) {
  c[0] = ((argb >> 16) & 0xFF) / 255.0;
  c[1] = ((argb >> 8) & 0xFF) / 255.0;
  c[2] = (argb & 0xFF) / 255.0;
  c[3] = (argb >> 24) / 255.0;
}

// The source of a paint: one colour, or a linear gradient padded beyond its ends.
void DefinirFonte(cairo_t* cr, const SkmPincel& p) {
  if (!p.degrade) {
    skm::DefinirCor(cr, p.cor);
    return;
  }
  cairo_pattern_t* g = cairo_pattern_create_linear(p.gx0, p.gy0, p.gx1, p.gy1);
  double c[4];
  Componentes(p.gcor0, c);
  cairo_pattern_add_color_stop_rgba(g, 0, c[0], c[1], c[2], c[3]);
  Componentes(p.gcor1, c);
  cairo_pattern_add_color_stop_rgba(g, 1, c[0], c[1], c[2], c[3]);
  cairo_pattern_set_extend(g, CAIRO_EXTEND_PAD);
  cairo_set_source(cr, g);
  cairo_pattern_destroy(g);
}

void DefinirTraco(cairo_t* cr, const SkmPincel& p) {
  cairo_set_line_width(cr, p.espessura);
  cairo_set_line_cap(cr, p.ponta == SKM_PONTA_REDONDA    ? CAIRO_LINE_CAP_ROUND
                         : p.ponta == SKM_PONTA_QUADRADA ? CAIRO_LINE_CAP_SQUARE
                                                         : CAIRO_LINE_CAP_BUTT);
  cairo_set_line_join(cr, p.juncao == SKM_JUNCAO_REDONDA   ? CAIRO_LINE_JOIN_ROUND
                          : p.juncao == SKM_JUNCAO_CHANFRO ? CAIRO_LINE_JOIN_BEVEL
                                                           : CAIRO_LINE_JOIN_MITER);
  const int n = std::clamp(p.n_tracos, 0, SKM_MAX_TRACOS);
  double tracos[SKM_MAX_TRACOS];
  bool algumPositivo = false;
  for (int i = 0; i < n; ++i) {
    tracos[i] = std::max(0.0f, p.tracos[i]);
    algumPositivo = algumPositivo || tracos[i] > 0;
  }
  cairo_set_dash(cr, tracos, algumPositivo ? n : 0, p.fase_tracos);
}

void Preparar(cairo_t* cr, const SkmPincel& p) {
  cairo_set_antialias(cr, p.suavizar ? CAIRO_ANTIALIAS_GRAY : CAIRO_ANTIALIAS_NONE);
  cairo_set_fill_rule(cr, p.par_impar ? CAIRO_FILL_RULE_EVEN_ODD : CAIRO_FILL_RULE_WINDING);
  if (p.contorno) DefinirTraco(cr, p);
}

// Device-space box of the current path as painted, grown by `margem`, cut to the clip.
bool CaixaNoDispositivo(cairo_t* cr, const SkmPincel& p, double margem, int caixa[4]) {
  double x0, y0, x1, y1;
  if (p.contorno)
    cairo_stroke_extents(cr, &x0, &y0, &x1, &y1);
  else
    cairo_fill_extents(cr, &x0, &y0, &x1, &y1);
  double cx0, cy0, cx1, cy1;
  cairo_clip_extents(cr, &cx0, &cy0, &cx1, &cy1);
  double xs[4] = {x0, x1, x0, x1}, ys[4] = {y0, y0, y1, y1};
  double cxs[4] = {cx0, cx1, cx0, cx1}, cys[4] = {cy0, cy0, cy1, cy1};
  double a0 = 1e300, b0 = 1e300, a1 = -1e300, b1 = -1e300, c0 = 1e300, d0 = 1e300, c1 = -1e300, d1 = -1e300;
  for (int i = 0; i < 4; ++i) {
    cairo_user_to_device(cr, &xs[i], &ys[i]);
    cairo_user_to_device(cr, &cxs[i], &cys[i]);
    a0 = std::min(a0, xs[i]), a1 = std::max(a1, xs[i]), b0 = std::min(b0, ys[i]), b1 = std::max(b1, ys[i]);
    c0 = std::min(c0, cxs[i]), c1 = std::max(c1, cxs[i]), d0 = std::min(d0, cys[i]), d1 = std::max(d1, cys[i]);
  }
  const double l = std::max(std::floor(a0 - margem), std::floor(c0));
  const double t = std::max(std::floor(b0 - margem), std::floor(d0));
  const double r = std::min(std::ceil(a1 + margem), std::ceil(c1));
  const double b = std::min(std::ceil(b1 + margem), std::ceil(d1));
  if (r <= l || b <= t) return false;
  caixa[0] = static_cast<int>(l), caixa[1] = static_cast<int>(t);
  caixa[2] = static_cast<int>(r - l), caixa[3] = static_cast<int>(b - t);
  return true;
}

// A blurred paint: the shape's coverage is rendered into an 8-bit mask, blurred with our own
// Gaussian, and the colour is painted through it. The mask lives in device pixels, so the
// deviation is scaled by the canvas transformation.
void PintarDesfocado(cairo_t* cr, const SkmPincel& p) {
  double ux = 1, uy = 0;
  cairo_user_to_device_distance(cr, &ux, &uy);
  const double sigma = p.desfoque * std::hypot(ux, uy);
  int caixa[4];
  if (!CaixaNoDispositivo(cr, p, std::ceil(3 * sigma) + 1, caixa)) return;
  cairo_surface_t* mascara = cairo_image_surface_create(CAIRO_FORMAT_A8, caixa[2], caixa[3]);
  if (cairo_surface_status(mascara) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(mascara);
    return;
  }
  cairo_t* m = cairo_create(mascara);
  cairo_matrix_t matriz;
  cairo_get_matrix(cr, &matriz);
  cairo_translate(m, -caixa[0], -caixa[1]);
  cairo_transform(m, &matriz);
  cairo_path_t* caminho = cairo_copy_path(cr);
  cairo_append_path(m, caminho);
  cairo_path_destroy(caminho);
  Preparar(m, p);
  cairo_set_source_rgba(m, 0, 0, 0, 1);
  if (p.contorno)
    cairo_stroke(m);
  else
    cairo_fill(m);
  cairo_destroy(m);
  cairo_surface_flush(mascara);
  skm::DesfocarMascara(cairo_image_surface_get_data(mascara), caixa[2], caixa[3],
                       cairo_image_surface_get_stride(mascara), sigma);
  cairo_surface_mark_dirty(mascara);
  cairo_new_path(cr);
  DefinirFonte(cr, p);  // the gradient, if any, is fixed in user space before the reset below
  cairo_identity_matrix(cr);
  cairo_mask_surface(cr, mascara, caixa[0], caixa[1]);
  cairo_surface_destroy(mascara);
}

// Paints the context's current path with the paint and clears the path.
void Pintar(cairo_t* cr, const SkmPincel& p) {
  cairo_save(cr);
  Preparar(cr, p);
  if (p.desfoque > 0) {
    PintarDesfocado(cr, p);
  } else {
    DefinirFonte(cr, p);
    if (p.contorno)
      cairo_stroke(cr);
    else
      cairo_fill(cr);
  }
  cairo_new_path(cr);
  cairo_restore(cr);
}

}  // namespace

extern "C" {

SKM_API int skm_versao(void) { return SKM_VERSAO_ABI; }

SKM_API SkmSuperficie* skm_superficie_criar(void* pixels, int largura, int altura, int passo) {
  if (!pixels || largura <= 0 || altura <= 0 || passo < largura * 4 || passo % 4 != 0) return nullptr;
  cairo_surface_t* sup = cairo_image_surface_create_for_data(static_cast<unsigned char*>(pixels), CAIRO_FORMAT_ARGB32,
                                                             largura, altura, passo);
  if (cairo_surface_status(sup) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(sup);
    return nullptr;
  }
  cairo_t* cr = cairo_create(sup);
  if (cairo_status(cr) != CAIRO_STATUS_SUCCESS) {
    cairo_destroy(cr);
    cairo_surface_destroy(sup);
    return nullptr;
  }
  auto* s = new (std::nothrow) SkmSuperficie{sup, cr};
  if (!s) {
    cairo_destroy(cr);
    cairo_surface_destroy(sup);
  }
  return s;
}

SKM_API void skm_superficie_liberar(SkmSuperficie* s) {
  if (!s) return;
  cairo_surface_flush(s->Superficie);
  cairo_destroy(s->Cr);
  cairo_surface_destroy(s->Superficie);
  delete s;
}

SKM_API void skm_salvar(SkmSuperficie* s) {
  if (s) cairo_save(s->Cr);
}

SKM_API void skm_restaurar(SkmSuperficie* s) {
  if (s) cairo_restore(s->Cr);
}

SKM_API void skm_transladar(SkmSuperficie* s, float dx, float dy) {
  if (s) cairo_translate(s->Cr, dx, dy);
}

SKM_API void skm_escalar(SkmSuperficie* s, float sx, float sy) {
  if (s && sx != 0 && sy != 0) cairo_scale(s->Cr, sx, sy);
}

SKM_API void skm_recortar_retangulo(SkmSuperficie* s, float x, float y, float w, float h, int suavizar) {
  if (!s) return;
  cairo_t* cr = s->Cr;
  const cairo_antialias_t antes = cairo_get_antialias(cr);
  cairo_set_antialias(cr, suavizar ? CAIRO_ANTIALIAS_GRAY : CAIRO_ANTIALIAS_NONE);
  cairo_new_path(cr);
  cairo_rectangle(cr, x, y, std::max(0.0f, w), std::max(0.0f, h));
  cairo_clip(cr);
  cairo_set_antialias(cr, antes);
}

SKM_API void skm_excluir_retangulo(SkmSuperficie* s, float x, float y, float w, float h) {
  if (!s || w <= 0 || h <= 0) return;
  cairo_t* cr = s->Cr;
  double x0, y0, x1, y1;
  cairo_clip_extents(cr, &x0, &y0, &x1, &y1);
  const cairo_fill_rule_t regra = cairo_get_fill_rule(cr);
  const cairo_antialias_t antes = cairo_get_antialias(cr);
  cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
  cairo_new_path(cr);
  cairo_rectangle(cr, std::min<double>(x0, x) - 1, std::min<double>(y0, y) - 1,
                  std::max<double>(x1, x + w) - std::min<double>(x0, x) + 2,
                  std::max<double>(y1, y + h) - std::min<double>(y0, y) + 2);
  cairo_rectangle(cr, x, y, w, h);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  cairo_clip(cr);
  cairo_set_fill_rule(cr, regra);
  cairo_set_antialias(cr, antes);
}

SKM_API void skm_recortar_caminho(SkmSuperficie* s, const SkmCaminho* c, int suavizar) {
  if (!s || !c) return;
  const cairo_antialias_t antes = cairo_get_antialias(s->Cr);
  cairo_set_antialias(s->Cr, suavizar ? CAIRO_ANTIALIAS_GRAY : CAIRO_ANTIALIAS_NONE);
  skm::ReproduzirCaminho(s->Cr, *c);
  cairo_clip(s->Cr);
  cairo_set_antialias(s->Cr, antes);
}

SKM_API void skm_limpar(SkmSuperficie* s, uint32_t cor) {
  if (!s) return;
  cairo_save(s->Cr);
  cairo_set_operator(s->Cr, CAIRO_OPERATOR_SOURCE);
  skm::DefinirCor(s->Cr, cor);
  cairo_paint(s->Cr);
  cairo_restore(s->Cr);
}

SKM_API void skm_desenhar_caminho(SkmSuperficie* s, const SkmCaminho* c, const SkmPincel* p) {
  if (!s || !c || !p || c->Comandos.empty()) return;
  skm::ReproduzirCaminho(s->Cr, *c);
  Pintar(s->Cr, *p);
}

SKM_API void skm_desenhar_retangulo(SkmSuperficie* s, float x, float y, float w, float h, const SkmPincel* p) {
  if (!s || !p || w <= 0 || h <= 0) return;
  cairo_new_path(s->Cr);
  cairo_rectangle(s->Cr, x, y, w, h);
  Pintar(s->Cr, *p);
}

SKM_API void skm_desenhar_rret(SkmSuperficie* s, float x, float y, float w, float h, float rx, float ry,
                               const SkmPincel* p) {
  if (!s || !p || w <= 0 || h <= 0) return;
  SkmCaminho c;
  skm_caminho_rret(&c, x, y, w, h, rx, ry);
  skm_desenhar_caminho(s, &c, p);
}

SKM_API void skm_desenhar_oval(SkmSuperficie* s, float x, float y, float w, float h, const SkmPincel* p) {
  if (!s || !p || w <= 0 || h <= 0) return;
  SkmCaminho c;
  skm_caminho_oval(&c, x, y, w, h);
  skm_desenhar_caminho(s, &c, p);
}

SKM_API void skm_desenhar_pixels(SkmSuperficie* s, const void* pixels, int largura, int altura, int passo, float x,
                                 float y, float opacidade) {
  if (!s || !pixels || largura <= 0 || altura <= 0 || passo < 4 * largura || opacidade <= 0) return;
  // Cairo only reads from the image; the cast does not lead to a write.
  cairo_surface_t* img = cairo_image_surface_create_for_data(static_cast<unsigned char*>(const_cast<void*>(pixels)),
                                                             CAIRO_FORMAT_ARGB32, largura, altura, passo);
  if (cairo_surface_status(img) == CAIRO_STATUS_SUCCESS) {
    cairo_save(s->Cr);
    cairo_set_source_surface(s->Cr, img, x, y);
    cairo_pattern_set_filter(cairo_get_source(s->Cr), CAIRO_FILTER_NEAREST);
    cairo_new_path(s->Cr);
    cairo_rectangle(s->Cr, x, y, largura, altura);
    cairo_clip(s->Cr);
    cairo_paint_with_alpha(s->Cr, std::min(1.0f, opacidade));
    cairo_restore(s->Cr);
  }
  cairo_surface_destroy(img);
}

}  // extern "C"

extern "C" SKM_API int skm_png_gravar(const void* pixels, int largura, int altura, int passo, const char* caminho) {
  if (!pixels || !caminho || largura <= 0 || altura <= 0 || passo < 4 * largura) return 0;
  cairo_surface_t* img = cairo_image_surface_create_for_data(static_cast<unsigned char*>(const_cast<void*>(pixels)),
                                                             CAIRO_FORMAT_ARGB32, largura, altura, passo);
  const bool ok = cairo_surface_status(img) == CAIRO_STATUS_SUCCESS &&
                  cairo_surface_write_to_png(img, caminho) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(img);
  return ok ? 1 : 0;
}
