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
double AreaAte(double AD, double ANx, double ANy) {
  double a = std::fabs(ANx), b = std::fabs(ANy);
  if (a < b) std::swap(a, b);
  if (b < 1e-3) return std::clamp(AD / a + 0.5, 0.0, 1.0);
  const auto g = [](double AX) { return AX > 0 ? AX * AX / 2 : 0.0; };
  const double p = (a + b) / 2, q = (a - b) / 2;
  return std::clamp((g(AD + p) - g(AD + q) - g(AD - q) + g(AD - p)) / (a * b), 0.0, 1.0);
}

// The arc in device pixels: centre, radius, half the width, and its ends.
struct TArcoPixels {
  double Cx, Cy, Raio, Meia;
  bool Inteiro;               // a full circle: no ends
  bool MaisDeMeia;            // the sweep exceeds half a turn
  double U0x, U0y, U1x, U1y;  // unit vectors to the start and the end (clockwise on screen)

  TArcoPixels(double ACx, double ACy, double ARaio, double AInicio, double AVarredura, double AEspessura)
      : Cx(ACx), Cy(ACy), Raio(ARaio), Meia(AEspessura / 2) {
    if (AVarredura < 0) AInicio += AVarredura, AVarredura = -AVarredura;
    Inteiro = AVarredura >= 360;
    MaisDeMeia = AVarredura > 180;
    const double a0 = AInicio * kPi / 180, a1 = (AInicio + AVarredura) * kPi / 180;
    U0x = std::cos(a0), U0y = std::sin(a0), U1x = std::cos(a1), U1y = std::sin(a1);
  }

  // Whether the direction (x, y) from the centre falls within the sweep.
  bool NoSetor(double AX, double AY) const {
    if (Inteiro) return true;
    const double aposInicio = U0x * AY - U0y * AX, antesDoFim = AX * U1y - AY * U1x;
    if (!MaisDeMeia) return aposInicio >= 0 && antesDoFim >= 0;
    // More than half a turn: outside only when strictly inside the gap, which is less than half.
    return !(aposInicio < 0 && antesDoFim < 0);
  }

  // Coverage of the pixel whose centre is (dx, dy) from the arc's centre, r2 = dx² + dy², in
  // 0..1. A pixel reaches at most √2/2 from its centre, so beyond that from an edge it is
  // wholly in or out, and most pixels are decided without an area.
  double Cobertura(double ADx, double ADy, double AR2) const {
    constexpr double kMeiaDiagonal = 0.7072;
    if (NoSetor(ADx, ADy)) {
      const double rho = std::sqrt(AR2);
      const double fora = Raio + Meia - rho, dentro = rho - (Raio - Meia);
      if (fora <= -kMeiaDiagonal || dentro <= -kMeiaDiagonal) return 0;
      if (fora >= kMeiaDiagonal && dentro >= kMeiaDiagonal) return 1;
      // Across the band: the strip between the inner and the outer circle, taken as straight.
      const double nx = rho > 1e-9 ? ADx / rho : 1, ny = rho > 1e-9 ? ADy / rho : 0;
      return AreaAte(fora, nx, ny) - AreaAte(-dentro, nx, ny);
    }
    // Beyond the sweep the nearest point of the arc is one of its ends: a round cap.
    const double ex0 = ADx - Raio * U0x, ey0 = ADy - Raio * U0y, ex1 = ADx - Raio * U1x, ey1 = ADy - Raio * U1y;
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
inline std::uint32_t Misturar(std::uint32_t ADestino, const std::uint32_t ACor[4], std::uint32_t AK) {
  const std::uint32_t inverso = 255 - (ACor[3] * AK + 127) / 255;
  std::uint32_t saida = 0;
  for (int i = 0; i < 4; ++i) {
    const std::uint32_t dst = (ADestino >> (8 * i)) & 0xFF;
    saida |= std::min<std::uint32_t>(255, (ACor[i] * AK + dst * inverso + 127) / 255) << (8 * i);
  }
  return saida;
}

// Covers the pixels of one rectangle of the surface (device coordinates, already cut to it).
void CobrirRetangulo(unsigned char* ADados, int APasso, int AX0, int AY0, int AX1, int AY1, const TArcoPixels& AA,
                     const std::uint32_t ACor[4]) {
  // Only the band around the circle can be touched.
  const double fora = AA.Raio + AA.Meia + 0.71, dentro = std::max(0.0, AA.Raio - AA.Meia - 0.71);
  const double fora2 = fora * fora, dentro2 = dentro * dentro;
  const std::uint32_t solida = ACor[3] << 24 | ACor[2] << 16 | ACor[1] << 8 | ACor[0];
  for (int y = AY0; y < AY1; ++y) {
    auto* linha = reinterpret_cast<std::uint32_t*>(ADados + std::ptrdiff_t(y) * APasso);
    const double dy = y + 0.5 - AA.Cy;
    for (int x = AX0; x < AX1; ++x) {
      const double dx = x + 0.5 - AA.Cx, r2 = dx * dx + dy * dy;
      if (r2 > fora2 || r2 < dentro2) continue;
      const auto k = static_cast<std::uint32_t>(AA.Cobertura(dx, dy, r2) * 255 + 0.5);
      if (k == 255 && ACor[3] == 255)
        linha[x] = solida;
      else if (k > 0)
        linha[x] = Misturar(linha[x], ACor, k);
    }
  }
}

// Draws the arc through cairo's path stroking: for canvases this rasteriser does not handle.
void ArcoPeloCaminho(SkmSuperficie* AS, float ACx, float ACy, float ARaio, float AInicio, float AVarredura,
                     float AEspessura, uint32_t ACor) {
  SkmCaminho c;
  skm_caminho_arco(&c, ACx, ACy, ARaio, AInicio, AVarredura, 1);
  SkmPincel p{};
  p.cor = ACor;
  p.contorno = 1;
  p.suavizar = 1;
  p.espessura = AEspessura;
  p.ponta = SKM_PONTA_REDONDA;
  skm_desenhar_caminho(AS, &c, &p);
}

}  // namespace

extern "C" SKM_API void skm_desenhar_arco(SkmSuperficie* AS, float ACx, float ACy, float ARaio, float AInicio,
                                          float AVarredura, float AEspessura, uint32_t ACor) {
  if (!AS || ARaio <= 0 || AEspessura <= 0 || AVarredura == 0 || (ACor >> 24) == 0) return;
  cairo_t* cr = AS->Cr;
  cairo_matrix_t m;
  cairo_get_matrix(cr, &m);
  cairo_rectangle_list_t* recortes = cairo_copy_clip_rectangle_list(cr);
  // Pixel by pixel only where device pixels are user pixels moved, onto the surface itself,
  // inside a clip made of rectangles; anything else is cairo's. So are hairlines, whose tiny
  // round caps the straight-edge coverage renders too heavy.
  const bool direto = AEspessura >= 2 && m.xx == 1 && m.yy == 1 && m.xy == 0 && m.yx == 0 &&
                      cairo_get_group_target(cr) == AS->Superficie && recortes->status == CAIRO_STATUS_SUCCESS;
  if (!direto) {
    cairo_rectangle_list_destroy(recortes);
    ArcoPeloCaminho(AS, ACx, ACy, ARaio, AInicio, AVarredura, AEspessura, ACor);
    return;
  }
  const TArcoPixels a(ACx + m.x0, ACy + m.y0, ARaio, AInicio, AVarredura, AEspessura);
  const std::uint32_t alfa = ACor >> 24;
  const std::uint32_t pre[4] = {((ACor & 0xFF) * alfa + 127) / 255, (((ACor >> 8) & 0xFF) * alfa + 127) / 255,
                                (((ACor >> 16) & 0xFF) * alfa + 127) / 255, alfa};
  cairo_surface_t* sup = AS->Superficie;
  cairo_surface_flush(sup);
  unsigned char* dados = cairo_image_surface_get_data(sup);
  const int passo = cairo_image_surface_get_stride(sup);
  const int largura = cairo_image_surface_get_width(sup), altura = cairo_image_surface_get_height(sup);
  const double alcance = ARaio + AEspessura / 2 + 1;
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
