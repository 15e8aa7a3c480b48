// Raster surfaces over caller memory, canvas state, and painting of shapes.
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <new>

#include "motor/Desfoque.h"
#include "motor/Interno.h"

namespace skm {

// Unpacks 0xAARRGGBB into Cairo's 0..1 components. For example, 0x80FF0000 gives red 1, green 0,
// blue 0 and alpha 128/255 ≈ 0.502. Alpha is the top byte, so the shift by 24 needs no mask.
void DefinirCor(cairo_t* ACr, uint32_t AArgb) {
  cairo_set_source_rgba(ACr, ((AArgb >> 16) & 0xFF) / 255.0, ((AArgb >> 8) & 0xFF) / 255.0, (AArgb & 0xFF) / 255.0,
                        (AArgb >> 24) / 255.0);
}

}  // namespace skm

namespace {

// Unpacks a colour the same way as DefinirCor, but into an array, because gradient stops take the
// components one by one rather than as a source.
void Componentes(uint32_t AArgb, double AC[4]) {
  AC[0] = ((AArgb >> 16) & 0xFF) / 255.0;
  AC[1] = ((AArgb >> 8) & 0xFF) / 255.0;
  AC[2] = (AArgb & 0xFF) / 255.0;
  AC[3] = (AArgb >> 24) / 255.0;
}

// The source of a paint: one colour, or a linear gradient padded beyond its ends.
void DefinirFonte(cairo_t* ACr, const SkmPincel& AP) {
  if (!AP.degrade) {
    skm::DefinirCor(ACr, AP.cor);
    return;
  }
  // The gradient runs from (gx0, gy0) to (gx1, gy1) in the user space in force when it is set.
  // cairo_set_source keeps its own reference, so the pattern can be released right after.
  cairo_pattern_t* g = cairo_pattern_create_linear(AP.gx0, AP.gy0, AP.gx1, AP.gy1);
  double c[4];
  Componentes(AP.gcor0, c);
  cairo_pattern_add_color_stop_rgba(g, 0, c[0], c[1], c[2], c[3]);
  Componentes(AP.gcor1, c);
  cairo_pattern_add_color_stop_rgba(g, 1, c[0], c[1], c[2], c[3]);
  // PAD repeats the end colours beyond the two stops instead of leaving the outside transparent.
  cairo_pattern_set_extend(g, CAIRO_EXTEND_PAD);
  cairo_set_source(ACr, g);
  cairo_pattern_destroy(g);
}

void DefinirTraco(cairo_t* ACr, const SkmPincel& AP) {
  cairo_set_line_width(ACr, AP.espessura);
  cairo_set_line_cap(ACr, AP.ponta == SKM_PONTA_REDONDA    ? CAIRO_LINE_CAP_ROUND
                          : AP.ponta == SKM_PONTA_QUADRADA ? CAIRO_LINE_CAP_SQUARE
                                                           : CAIRO_LINE_CAP_BUTT);
  cairo_set_line_join(ACr, AP.juncao == SKM_JUNCAO_REDONDA   ? CAIRO_LINE_JOIN_ROUND
                           : AP.juncao == SKM_JUNCAO_CHANFRO ? CAIRO_LINE_JOIN_BEVEL
                                                             : CAIRO_LINE_JOIN_MITER);
  // At most SKM_MAX_TRACOS dash lengths are read, and negative ones become zero. If none is
  // positive, the dash count passed is 0 and the line is solid, because Cairo puts the context in
  // an error state when every dash length is zero. For example, {-2, 0} becomes {0, 0} and gives a
  // solid line.
  const int n = std::clamp(AP.n_tracos, 0, SKM_MAX_TRACOS);
  double tracos[SKM_MAX_TRACOS];
  bool algumPositivo = false;
  for (int i = 0; i < n; ++i) {
    tracos[i] = std::max(0.0f, AP.tracos[i]);
    algumPositivo = algumPositivo || tracos[i] > 0;
  }
  cairo_set_dash(ACr, tracos, algumPositivo ? n : 0, AP.fase_tracos);
}

// Sets the state both the plain and the blurred paint need. It is also called on the mask context,
// so the mask's coverage matches what an unblurred paint would cover.
void Preparar(cairo_t* ACr, const SkmPincel& AP) {
  cairo_set_antialias(ACr, AP.suavizar ? CAIRO_ANTIALIAS_GRAY : CAIRO_ANTIALIAS_NONE);
  cairo_set_fill_rule(ACr, AP.par_impar ? CAIRO_FILL_RULE_EVEN_ODD : CAIRO_FILL_RULE_WINDING);
  if (AP.contorno) DefinirTraco(ACr, AP);
}

// Device-space box of the current path as painted, grown by `margem`, cut to the clip.
bool CaixaNoDispositivo(cairo_t* ACr, const SkmPincel& AP, double AMargem, int ACaixa[4]) {
  // Stroke extents include the line width and caps; fill extents cover only the interior.
  double x0, y0, x1, y1;
  if (AP.contorno)
    cairo_stroke_extents(ACr, &x0, &y0, &x1, &y1);
  else
    cairo_fill_extents(ACr, &x0, &y0, &x1, &y1);
  double cx0, cy0, cx1, cy1;
  cairo_clip_extents(ACr, &cx0, &cy0, &cx1, &cy1);
  // Each box is transformed corner by corner, because under rotation or skew a user box maps to a
  // parallelogram. The device box is the minimum and maximum over the four corners.
  double xs[4] = {x0, x1, x0, x1}, ys[4] = {y0, y0, y1, y1};
  double cxs[4] = {cx0, cx1, cx0, cx1}, cys[4] = {cy0, cy0, cy1, cy1};
  double a0 = 1e300, b0 = 1e300, a1 = -1e300, b1 = -1e300, c0 = 1e300, d0 = 1e300, c1 = -1e300, d1 = -1e300;
  for (int i = 0; i < 4; ++i) {
    cairo_user_to_device(ACr, &xs[i], &ys[i]);
    cairo_user_to_device(ACr, &cxs[i], &cys[i]);
    a0 = std::min(a0, xs[i]), a1 = std::max(a1, xs[i]), b0 = std::min(b0, ys[i]), b1 = std::max(b1, ys[i]);
    c0 = std::min(c0, cxs[i]), c1 = std::max(c1, cxs[i]), d0 = std::min(d0, cys[i]), d1 = std::max(d1, cys[i]);
  }
  // The shape's box is grown by the margin, rounded outward to whole pixels and then cut to the
  // clip. For example, x from 10.3 to 20.7 with margin 4 and clip 0..100 gives l = 6, r = 25 and a
  // width of 19. An empty result means nothing would show.
  const double l = std::max(std::floor(a0 - AMargem), std::floor(c0));
  const double t = std::max(std::floor(b0 - AMargem), std::floor(d0));
  const double r = std::min(std::ceil(a1 + AMargem), std::ceil(c1));
  const double b = std::min(std::ceil(b1 + AMargem), std::ceil(d1));
  if (r <= l || b <= t) return false;
  ACaixa[0] = static_cast<int>(l), ACaixa[1] = static_cast<int>(t);
  ACaixa[2] = static_cast<int>(r - l), ACaixa[3] = static_cast<int>(b - t);
  return true;
}

// A blurred paint: the shape's coverage is rendered into an 8-bit mask, blurred with our own
// Gaussian, and the colour is painted through it. The mask lives in device pixels, so the
// deviation is scaled by the canvas transformation.
void PintarDesfocado(cairo_t* ACr, const SkmPincel& AP) {
  // Measures the device length of one user unit along x, so the deviation follows the canvas
  // scale: desfoque 2 under scale 3 gives sigma 6. Only the x axis is measured.
  double ux = 1, uy = 0;
  cairo_user_to_device_distance(ACr, &ux, &uy);
  const double sigma = AP.desfoque * std::hypot(ux, uy);
  int caixa[4];
  // A margin of ceil(3·sigma) + 1 pixels keeps the Gaussian's tail inside the mask; sigma 6 gives
  // 19 pixels on each side.
  if (!CaixaNoDispositivo(ACr, AP, std::ceil(3 * sigma) + 1, caixa)) return;
  cairo_surface_t* mascara = cairo_image_surface_create(CAIRO_FORMAT_A8, caixa[2], caixa[3]);
  if (cairo_surface_status(mascara) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(mascara);
    return;
  }
  cairo_t* m = cairo_create(mascara);
  cairo_matrix_t matriz;
  // The mask context applies the canvas matrix and then shifts the box's corner to the origin. The
  // path, which cairo_copy_path returns in user coordinates, therefore lands on the same pixels
  // relative to the box.
  cairo_get_matrix(ACr, &matriz);
  cairo_translate(m, -caixa[0], -caixa[1]);
  cairo_transform(m, &matriz);
  cairo_path_t* caminho = cairo_copy_path(ACr);
  cairo_append_path(m, caminho);
  cairo_path_destroy(caminho);
  Preparar(m, AP);
  // An A8 surface keeps only alpha, so opaque black gives full coverage wherever the shape is.
  cairo_set_source_rgba(m, 0, 0, 0, 1);
  if (AP.contorno)
    cairo_stroke(m);
  else
    cairo_fill(m);
  cairo_destroy(m);
  // The surface is flushed before its raw bytes are blurred and marked dirty afterwards. This way
  // Cairo holds no pending drawing or stale copy of the mask.
  cairo_surface_flush(mascara);
  skm::DesfocarMascara(cairo_image_surface_get_data(mascara), caixa[2], caixa[3],
                       cairo_image_surface_get_stride(mascara), sigma);
  cairo_surface_mark_dirty(mascara);
  cairo_new_path(ACr);
  DefinirFonte(ACr, AP);  // the gradient, if any, is fixed in user space before the reset below
  // The identity matrix places the mask at device pixel (caixa[0], caixa[1]). The restore in
  // Pintar undoes this reset.
  cairo_identity_matrix(ACr);
  cairo_mask_surface(ACr, mascara, caixa[0], caixa[1]);
  cairo_surface_destroy(mascara);
}

// Paints the context's current path with the paint and clears the path.
void Pintar(cairo_t* ACr, const SkmPincel& AP) {
  // save and restore keep this paint's antialias, fill rule, stroke, source and matrix from
  // leaking into the canvas. The path is not part of the saved state, so it is cleared explicitly.
  // This also covers the case where PintarDesfocado returns early on an empty box or a failed
  // mask.
  cairo_save(ACr);
  Preparar(ACr, AP);
  // Any positive deviation takes the mask route; zero or a negative value paints directly.
  if (AP.desfoque > 0) {
    PintarDesfocado(ACr, AP);
  } else {
    DefinirFonte(ACr, AP);
    if (AP.contorno)
      cairo_stroke(ACr);
    else
      cairo_fill(ACr);
  }
  cairo_new_path(ACr);
  cairo_restore(ACr);
}

}  // namespace

extern "C" {

SKM_API int skm_versao(void) { return SKM_VERSAO_ABI; }

SKM_API SkmSuperficie* skm_superficie_criar(void* APixels, int ALargura, int AAltura, int APasso) {
  // The stride must hold four bytes per pixel and be a multiple of four; a width of 100 needs at
  // least 400. The memory stays the caller's and must outlive the surface, since Cairo draws into
  // it without freeing it.
  if (!APixels || ALargura <= 0 || AAltura <= 0 || APasso < ALargura * 4 || APasso % 4 != 0) return nullptr;
  cairo_surface_t* sup = cairo_image_surface_create_for_data(static_cast<unsigned char*>(APixels), CAIRO_FORMAT_ARGB32,
                                                             ALargura, AAltura, APasso);
  // On any failure, everything created so far is released and null is returned. The caller gets
  // either a working surface and context or nothing.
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

// Flushing first makes all pending drawing reach the caller's memory. That memory itself is not
// freed.
SKM_API void skm_superficie_liberar(SkmSuperficie* AS) {
  if (!AS) return;
  cairo_surface_flush(AS->Superficie);
  cairo_destroy(AS->Cr);
  cairo_surface_destroy(AS->Superficie);
  delete AS;
}

// skm_salvar and skm_restaurar push and pop the context's state, so clip and matrix changes made
// in between are undone by the matching restore.
SKM_API void skm_salvar(SkmSuperficie* AS) {
  if (AS) cairo_save(AS->Cr);
}

SKM_API void skm_restaurar(SkmSuperficie* AS) {
  if (AS) cairo_restore(AS->Cr);
}

SKM_API void skm_transladar(SkmSuperficie* AS, float ADx, float ADy) {
  if (AS) cairo_translate(AS->Cr, ADx, ADy);
}

SKM_API void skm_escalar(SkmSuperficie* AS, float ASx, float ASy) {
  // A zero factor would make the matrix singular and put the context in an error state that stops
  // all later drawing, so it is ignored.
  if (AS && ASx != 0 && ASy != 0) cairo_scale(AS->Cr, ASx, ASy);
}

SKM_API void skm_recortar_retangulo(SkmSuperficie* AS, float AX, float AY, float AW, float AH, int ASuavizar) {
  if (!AS) return;
  cairo_t* cr = AS->Cr;
  // The antialias mode in force when cairo_clip runs decides whether the clip's edges are
  // smoothed. It is set only for this clip and then put back. A negative size becomes 0, which
  // clips everything away.
  const cairo_antialias_t antes = cairo_get_antialias(cr);
  cairo_set_antialias(cr, ASuavizar ? CAIRO_ANTIALIAS_GRAY : CAIRO_ANTIALIAS_NONE);
  cairo_new_path(cr);
  cairo_rectangle(cr, AX, AY, std::max(0.0f, AW), std::max(0.0f, AH));
  cairo_clip(cr);
  cairo_set_antialias(cr, antes);
}

SKM_API void skm_excluir_retangulo(SkmSuperficie* AS, float AX, float AY, float AW, float AH) {
  if (!AS || AW <= 0 || AH <= 0) return;
  cairo_t* cr = AS->Cr;
  double x0, y0, x1, y1;
  cairo_clip_extents(cr, &x0, &y0, &x1, &y1);
  const cairo_fill_rule_t regra = cairo_get_fill_rule(cr);
  const cairo_antialias_t antes = cairo_get_antialias(cr);
  cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
  cairo_new_path(cr);
  // The rectangle is cut out of the clip. A box enclosing both the current clip and the rectangle,
  // one unit larger on each side, is combined with the rectangle under even-odd, which leaves the
  // box minus the rectangle. For example, clip 0..100 with rectangle 10..20 gives an outer box
  // from -1 to 101.
  cairo_rectangle(cr, std::min<double>(x0, AX) - 1, std::min<double>(y0, AY) - 1,
                  std::max<double>(x1, AX + AW) - std::min<double>(x0, AX) + 2,
                  std::max<double>(y1, AY + AH) - std::min<double>(y0, AY) + 2);
  cairo_rectangle(cr, AX, AY, AW, AH);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  cairo_clip(cr);
  // Only the fill rule and antialias are restored; the narrowed clip stays.
  cairo_set_fill_rule(cr, regra);
  cairo_set_antialias(cr, antes);
}

SKM_API void skm_recortar_caminho(SkmSuperficie* AS, const SkmCaminho* AC, int ASuavizar) {
  if (!AS || !AC) return;
  const cairo_antialias_t antes = cairo_get_antialias(AS->Cr);
  cairo_set_antialias(AS->Cr, ASuavizar ? CAIRO_ANTIALIAS_GRAY : CAIRO_ANTIALIAS_NONE);
  // ReproduzirCaminho replaces the current path, so no leftover path is added to the clip.
  skm::ReproduzirCaminho(AS->Cr, *AC);
  cairo_clip(AS->Cr);
  cairo_set_antialias(AS->Cr, antes);
}

SKM_API void skm_limpar(SkmSuperficie* AS, uint32_t ACor) {
  if (!AS) return;
  cairo_save(AS->Cr);
  // SOURCE replaces pixels, alpha included, instead of blending, so a transparent colour clears
  // them. The clip still limits the area.
  cairo_set_operator(AS->Cr, CAIRO_OPERATOR_SOURCE);
  skm::DefinirCor(AS->Cr, ACor);
  cairo_paint(AS->Cr);
  cairo_restore(AS->Cr);
}

SKM_API void skm_desenhar_caminho(SkmSuperficie* AS, const SkmCaminho* AC, const SkmPincel* AP) {
  if (!AS || !AC || !AP || AC->Comandos.empty()) return;
  skm::ReproduzirCaminho(AS->Cr, *AC);
  Pintar(AS->Cr, *AP);
}

SKM_API void skm_desenhar_retangulo(SkmSuperficie* AS, float AX, float AY, float AW, float AH, const SkmPincel* AP) {
  if (!AS || !AP || AW <= 0 || AH <= 0) return;
  // The path is cleared first because cairo_rectangle adds to whatever path is current.
  cairo_new_path(AS->Cr);
  cairo_rectangle(AS->Cr, AX, AY, AW, AH);
  Pintar(AS->Cr, *AP);
}

SKM_API void skm_desenhar_rret(SkmSuperficie* AS, float AX, float AY, float AW, float AH, float ARx, float ARy,
                               const SkmPincel* AP) {
  if (!AS || !AP || AW <= 0 || AH <= 0) return;
  // The shape is built as a temporary path and drawn through skm_desenhar_caminho, which shares
  // its paint handling.
  SkmCaminho c;
  skm_caminho_rret(&c, AX, AY, AW, AH, ARx, ARy);
  skm_desenhar_caminho(AS, &c, AP);
}

SKM_API void skm_desenhar_oval(SkmSuperficie* AS, float AX, float AY, float AW, float AH, const SkmPincel* AP) {
  if (!AS || !AP || AW <= 0 || AH <= 0) return;
  SkmCaminho c;
  skm_caminho_oval(&c, AX, AY, AW, AH);
  skm_desenhar_caminho(AS, &c, AP);
}

SKM_API void skm_desenhar_pixels(SkmSuperficie* AS, const void* APixels, int ALargura, int AAltura, int APasso,
                                 float AX, float AY, float AOpacidade) {
  // The pixels are Cairo ARGB32, so premultiplied, and follow the same stride rule as
  // skm_superficie_criar. An opacity above 1 is capped at 1.
  if (!AS || !APixels || ALargura <= 0 || AAltura <= 0 || APasso < 4 * ALargura || AOpacidade <= 0) return;
  // Cairo only reads from the image; the cast does not lead to a write.
  cairo_surface_t* img = cairo_image_surface_create_for_data(static_cast<unsigned char*>(const_cast<void*>(APixels)),
                                                             CAIRO_FORMAT_ARGB32, ALargura, AAltura, APasso);
  if (cairo_surface_status(img) == CAIRO_STATUS_SUCCESS) {
    cairo_save(AS->Cr);
    cairo_set_source_surface(AS->Cr, img, AX, AY);
    // NEAREST keeps pixels sharp under scaling. The clip limits the paint to the image's
    // rectangle.
    cairo_pattern_set_filter(cairo_get_source(AS->Cr), CAIRO_FILTER_NEAREST);
    cairo_new_path(AS->Cr);
    cairo_rectangle(AS->Cr, AX, AY, ALargura, AAltura);
    cairo_clip(AS->Cr);
    cairo_paint_with_alpha(AS->Cr, std::min(1.0f, AOpacidade));
    cairo_restore(AS->Cr);
  }
  // The wrapper is released on success and on failure alike; it does not own the pixels.
  cairo_surface_destroy(img);
}

}  // extern "C"

extern "C" SKM_API int skm_png_gravar(const void* APixels, int ALargura, int AAltura, int APasso,
                                      const char* ACaminho) {
  if (!APixels || !ACaminho || ALargura <= 0 || AAltura <= 0 || APasso < 4 * ALargura) return 0;
  cairo_surface_t* img = cairo_image_surface_create_for_data(static_cast<unsigned char*>(const_cast<void*>(APixels)),
                                                             CAIRO_FORMAT_ARGB32, ALargura, AAltura, APasso);
  // Returns 1 only if both wrapping the pixels and writing the PNG succeed.
  const bool ok = cairo_surface_status(img) == CAIRO_STATUS_SUCCESS &&
                  cairo_surface_write_to_png(img, ACaminho) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(img);
  return ok ? 1 : 0;
}
