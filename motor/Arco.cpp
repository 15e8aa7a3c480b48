// A round-capped stroked arc in one colour, rasterised pixel by pixel.
//
// The busy indicator draws two such arcs every frame, and on its small sizes nearly all of
// cairo's time goes to building and scan-converting the stroke's outline. The shape is simple
// enough to cover directly: a pixel's distance to the arc decides it. Each pixel's coverage is
// the exact area of the unit square on the inner side of the straight edge tangent there, so
// edges come out as cairo's (which also computes areas), within a level or two.
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "motor/Interno.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

// Share of a unit pixel that lies within `d` of its centre along the direction (nx, ny), a
// unit vector: the pixel's extent along it is the sum of two uniform spans of widths |nx| and
// |ny|, and this is that sum's distribution function.
double AreaAte(double d, double nx, double ny) {
  double a = std::fabs(nx), b = std::fabs(ny);
  if (a < b) std::swap(a, b);
  if (b < 1e-3) return std::clamp(d / a + 0.5, 0.0, 1.0);
  const auto g = [](double x) { return x > 0 ? x * x / 2 : 0.0; };
  const double p = (a + b) / 2, q = (a - b) / 2;
  return std::clamp((g(d + p) - g(d + q) - g(d - q) + g(d - p)) / (a * b), 0.0, 1.0);
}

// The arc in device pixels: centre, radius, half the width, and its ends.
struct TArcoPixels {
  double Cx, Cy, Raio, Meia;
  bool Inteiro;               // a full circle: no ends
  bool MaisDeMeia;            // the sweep exceeds half a turn
  double U0x, U0y, U1x, U1y;  // unit vectors to the start and the end (clockwise on screen)

  TArcoPixels(double cx, double cy, double raio, double inicio, double varredura, double espessura)
      : Cx(cx), Cy(cy), Raio(raio), Meia(espessura / 2) {
    if (varredura < 0) inicio += varredura, varredura = -varredura;
    Inteiro = varredura >= 360;
    MaisDeMeia = varredura > 180;
    const double a0 = inicio * kPi / 180, a1 = (inicio + varredura) * kPi / 180;
    U0x = std::cos(a0), U0y = std::sin(a0), U1x = std::cos(a1), U1y = std::sin(a1);
  }

  // Whether the direction (x, y) from the centre falls within the sweep.
  bool NoSetor(double x, double y) const {
    if (Inteiro) return true;
    const double aposInicio = U0x * y - U0y * x, antesDoFim = x * U1y - y * U1x;
    if (!MaisDeMeia) return aposInicio >= 0 && antesDoFim >= 0;
    // More than half a turn: outside only when strictly inside the gap, which is less than half.
    return !(aposInicio < 0 && antesDoFim < 0);
  }

  // Coverage of the pixel whose centre is (dx, dy) from the arc's centre, r2 = dx² + dy², in
  // 0..1. A pixel reaches at most √2/2 from its centre, so beyond that from an edge it is
  // wholly in or out, and most pixels are decided without an area.
  double Cobertura(double dx, double dy, double r2) const {
    constexpr double kMeiaDiagonal = 0.7072;
    if (NoSetor(dx, dy)) {
      const double rho = std::sqrt(r2);
      const double fora = Raio + Meia - rho, dentro = rho - (Raio - Meia);
      if (fora <= -kMeiaDiagonal || dentro <= -kMeiaDiagonal) return 0;
      if (fora >= kMeiaDiagonal && dentro >= kMeiaDiagonal) return 1;
      // Across the band: the strip between the inner and the outer circle, taken as straight.
      const double nx = rho > 1e-9 ? dx / rho : 1, ny = rho > 1e-9 ? dy / rho : 0;
      return AreaAte(fora, nx, ny) - AreaAte(-dentro, nx, ny);
    }
    // Beyond the sweep the nearest point of the arc is one of its ends: a round cap.
    const double ex0 = dx - Raio * U0x, ey0 = dy - Raio * U0y, ex1 = dx - Raio * U1x, ey1 = dy - Raio * U1y;
    const double q0 = ex0 * ex0 + ey0 * ey0, q1 = ex1 * ex1 + ey1 * ey1;
    const double q = std::min(q0, q1), ex = q0 <= q1 ? ex0 : ex1, ey = q0 <= q1 ? ey0 : ey1;
    const double alcance = Meia + kMeiaDiagonal;
    if (q >= alcance * alcance) return 0;
    const double d = std::sqrt(q);
    if (d <= Meia - kMeiaDiagonal) return 1;
    if (d < 1e-9) return std::min(1.0, 2 * Meia);
    return AreaAte(Meia - d, ex / d, ey / d);
  }
};

// Blends the colour (premultiplied, 8-bit components) with coverage `k` over one pixel.
inline std::uint32_t Misturar(std::uint32_t destino, const std::uint32_t cor[4], std::uint32_t k) {
  const std::uint32_t inverso = 255 - (cor[3] * k + 127) / 255;
  std::uint32_t saida = 0;
  for (int i = 0; i < 4; ++i) {
    const std::uint32_t dst = (destino >> (8 * i)) & 0xFF;
    saida |= std::min<std::uint32_t>(255, (cor[i] * k + dst * inverso + 127) / 255) << (8 * i);
  }
  return saida;
}

// Covers the pixels of one rectangle of the surface (device coordinates, already cut to it).
void CobrirRetangulo(unsigned char* dados, int passo, int x0, int y0, int x1, int y1, const TArcoPixels& a,
                     const std::uint32_t cor[4]) {
  // Only the band around the circle can be touched.
  const double fora = a.Raio + a.Meia + 0.71, dentro = std::max(0.0, a.Raio - a.Meia - 0.71);
  const double fora2 = fora * fora, dentro2 = dentro * dentro;
  const std::uint32_t solida = cor[3] << 24 | cor[2] << 16 | cor[1] << 8 | cor[0];
  for (int y = y0; y < y1; ++y) {
    auto* linha = reinterpret_cast<std::uint32_t*>(dados + std::ptrdiff_t(y) * passo);
    const double dy = y + 0.5 - a.Cy;
    for (int x = x0; x < x1; ++x) {
      const double dx = x + 0.5 - a.Cx, r2 = dx * dx + dy * dy;
      if (r2 > fora2 || r2 < dentro2) continue;
      const auto k = static_cast<std::uint32_t>(a.Cobertura(dx, dy, r2) * 255 + 0.5);
      if (k == 255 && cor[3] == 255)
        linha[x] = solida;
      else if (k > 0)
        linha[x] = Misturar(linha[x], cor, k);
    }
  }
}

// Draws the arc through cairo's path stroking: for canvases this rasteriser does not handle.
void ArcoPeloCaminho(SkmSuperficie* s, float cx, float cy, float raio, float inicio, float varredura, float espessura,
                     uint32_t cor) {
  SkmCaminho c;
  skm_caminho_arco(&c, cx, cy, raio, inicio, varredura, 1);
  SkmPincel p{};
  p.cor = cor;
  p.contorno = 1;
  p.suavizar = 1;
  p.espessura = espessura;
  p.ponta = SKM_PONTA_REDONDA;
  skm_desenhar_caminho(s, &c, &p);
}

}  // namespace

extern "C" SKM_API void skm_desenhar_arco(SkmSuperficie* s, float cx, float cy, float raio, float inicio,
                                          float varredura, float espessura, uint32_t cor) {
  if (!s || raio <= 0 || espessura <= 0 || varredura == 0 || (cor >> 24) == 0) return;
  cairo_t* cr = s->Cr;
  cairo_matrix_t m;
  cairo_get_matrix(cr, &m);
  cairo_rectangle_list_t* recortes = cairo_copy_clip_rectangle_list(cr);
  // Pixel by pixel only where device pixels are user pixels moved, onto the surface itself,
  // inside a clip made of rectangles; anything else is cairo's. So are hairlines, whose tiny
  // round caps the straight-edge coverage renders too heavy.
  const bool direto = espessura >= 2 && m.xx == 1 && m.yy == 1 && m.xy == 0 && m.yx == 0 &&
                      cairo_get_group_target(cr) == s->Superficie && recortes->status == CAIRO_STATUS_SUCCESS;
  if (!direto) {
    cairo_rectangle_list_destroy(recortes);
    ArcoPeloCaminho(s, cx, cy, raio, inicio, varredura, espessura, cor);
    return;
  }
  const TArcoPixels a(cx + m.x0, cy + m.y0, raio, inicio, varredura, espessura);
  const std::uint32_t alfa = cor >> 24;
  const std::uint32_t pre[4] = {((cor & 0xFF) * alfa + 127) / 255, (((cor >> 8) & 0xFF) * alfa + 127) / 255,
                                (((cor >> 16) & 0xFF) * alfa + 127) / 255, alfa};
  cairo_surface_t* sup = s->Superficie;
  cairo_surface_flush(sup);
  unsigned char* dados = cairo_image_surface_get_data(sup);
  const int passo = cairo_image_surface_get_stride(sup);
  const int largura = cairo_image_surface_get_width(sup), altura = cairo_image_surface_get_height(sup);
  const double alcance = raio + espessura / 2 + 1;
  for (int i = 0; i < recortes->num_rectangles; ++i) {
    const cairo_rectangle_t& r = recortes->rectangles[i];
    // The clip's rectangles are in user space; with a translation only, device = user + offset.
    const int x0 = std::max({0, int(std::floor(r.x + m.x0)), int(std::floor(a.Cx - alcance))});
    const int y0 = std::max({0, int(std::floor(r.y + m.y0)), int(std::floor(a.Cy - alcance))});
    const int x1 = std::min({largura, int(std::ceil(r.x + r.width + m.x0)), int(std::ceil(a.Cx + alcance))});
    const int y1 = std::min({altura, int(std::ceil(r.y + r.height + m.y0)), int(std::ceil(a.Cy + alcance))});
    if (x0 < x1 && y0 < y1) CobrirRetangulo(dados, passo, x0, y0, x1, y1, a, pre);
  }
  cairo_rectangle_list_destroy(recortes);
  cairo_surface_mark_dirty(sup);
}
