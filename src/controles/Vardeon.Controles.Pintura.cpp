/*
 * Shared helpers for the controls: point-to-pixel conversion, colour mixing and packing, shapes
 * drawn through the engine bridge, and single-line text. Each shape helper returns early on a
 * non-positive size or a clNone colour. It then opens a TDesenhoMotor on the canvas and draws only
 * when that reports Ok, so a canvas without the engine draws nothing.
 */
#include "src/controles/Vardeon.Controles.Pintura.h"

#include <algorithm>
#include <cmath>

#include "plataforma/motor/Motor.h"

namespace VardeonLocal {

// Converts at 96/72 and negates; for example 10 pt gives 13.33, which rounds to 13 and is returned
// as -13.
int AlturaDePontos(int pontos) { return -int(std::lround(pontos * 96.0 / 72.0)); }

TCor MisturarCores(TCor a, TCor b, double t) {
  if (t <= 0) return a;
  if (t >= 1) return b;
  auto canal = [t](int x, int y) { return std::uint8_t(std::lround(x + (y - x) * t)); };
  return Rgb(canal(CorR(a), CorR(b)), canal(CorG(a), CorG(b)), canal(CorB(a), CorB(b)));
}

// Opacity goes in the top byte and red, green and blue in the next three, for the engine's
// 0xAARRGGBB format.
std::uint32_t ArgbDe(TCor c, std::uint8_t alfa) {
  return (std::uint32_t(alfa) << 24) | (std::uint32_t(CorR(c)) << 16) | (std::uint32_t(CorG(c)) << 8) | CorB(c);
}

// For example, raio 10 in a 30 × 12 box gives min(20, 30, 12) / 2 = 6; a negative raio gives 0.
double RaioEfetivo(double raio, double largura, double altura) {
  return std::max(0.0, std::min({2 * raio, largura, altura}) / 2);
}

void RetanguloArredondadoF(TCanvas& c, double x, double y, double w, double h, double raio, TCor cor) {
  if (w <= 0 || h <= 0 || cor == clNone) return;
  TDesenhoMotor d(c);
  if (!d.Ok()) return;
  const float r = float(RaioEfetivo(raio, w, h));
  d.S().DesenharRRet(float(x), float(y), float(w), float(h), r, r, motor::TPincel::Preenchimento(ArgbDe(cor)));
}

void RetanguloArredondado(TCanvas& c, const TRetangulo& r, double raio, double espessura, TCor corBorda,
                          TCor corFundo) {
  if (r.Vazio()) return;
  const double w = r.Width(), h = r.Height();
  if (corFundo != clNone) {
    if (raio <= 0) c.Preencher(r, corFundo);  // square corners need no anti-aliasing
    else RetanguloArredondadoF(c, r.Left, r.Top, w, h, raio, corFundo);
  }
  if (espessura <= 0 || corBorda == clNone) return;
  TDesenhoMotor d(c);
  if (!d.Ok()) return;
  // The stroke is centred on its path, so the path is inset by half the thickness to keep the
  // border inside r. The radius shrinks by the same half so the border follows the fill's corner:
  // espessura 2 and raio 8 give a path 1 px in with radius 7.
  const double m = espessura / 2;
  const float rr = float(RaioEfetivo(std::max(0.0, raio - m), w - espessura, h - espessura));
  d.S().DesenharRRet(float(r.Left + m), float(r.Top + m), float(w - espessura), float(h - espessura), rr, rr,
                     motor::TPincel::Contorno(ArgbDe(corBorda), float(espessura)));
}

void Circulo(TCanvas& c, double x, double y, TCor cor, double diametro) {
  if (diametro <= 0 || cor == clNone) return;
  TDesenhoMotor d(c);
  if (d.Ok()) d.S().DesenharOval(float(x), float(y), float(diametro), float(diametro), motor::TPincel::Preenchimento(ArgbDe(cor)));
}

void Arco(TCanvas& c, TCor cor, double espessura, double inicio, double varredura, double cx, double cy, double raio) {
  if (raio <= 0 || espessura <= 0 || cor == clNone) return;
  auto caminho = motor::TCaminho::Criar();
  TDesenhoMotor d(c);
  // If either the path or the engine bridge fails, nothing is drawn.
  if (!caminho || !d.Ok()) return;
  caminho->Arco(float(cx), float(cy), float(raio), float(inicio), float(varredura));
  d.S().DesenharCaminho(*caminho, motor::TPincel::Contorno(ArgbDe(cor), float(espessura), SKM_PONTA_REDONDA,
                                                             SKM_JUNCAO_REDONDA));
}

void TracarCaminho(TCanvas& c, const char* dados, TCor cor, double caixa, double espessura, double lado, double y,
                   double x) {
  if (!dados || !*dados || lado <= 0 || caixa <= 0 || espessura <= 0 || cor == clNone) return;
  auto caminho = motor::TCaminho::DeSvg(dados);
  TDesenhoMotor d(c);
  if (!caminho || !d.Ok()) return;
  motor::TSalvaEstado estado(d.S());
  // k maps path units to pixels, and the scale applies to the stroke width as well: lado 24 over
  // caixa 48 gives k = 0.5, so espessura 2 strokes about 1 px.
  const double k = lado / caixa;
  d.S().Transladar(float(x), float(y));
  d.S().Escalar(float(k), float(k));
  d.S().DesenharCaminho(*caminho, motor::TPincel::Contorno(ArgbDe(cor), float(espessura), SKM_PONTA_REDONDA,
                                                             SKM_JUNCAO_REDONDA));
}

// Empty text measures 0 without asking the canvas.
int LarguraTexto(TCanvas& c, const std::string& texto) { return texto.empty() ? 0 : c.TextWidth(texto); }

// Empty text is measured as "Wg", so a blank line still gets the font's full height.
int AlturaTexto(TCanvas& c, const std::string& texto) { return c.TextHeight(texto.empty() ? "Wg" : texto); }

void DesenharTexto(TCanvas& c, const std::string& texto, const TRetangulo& r, std::uint32_t flags) {
  if (texto.empty() || r.Vazio()) return;
  // The brush is made clear so the text does not fill its background, and its old style is
  // restored afterwards. Single-line, no-prefix and ellipsis are always added to the caller's
  // flags.
  const TEstiloPincel estilo = c.Brush().Style;
  c.Brush().Style = bsClear;
  c.TextRect(r, texto, flags | dtLinhaUnica | dtSemPrefixo | dtReticencias);
  c.Brush().Style = estilo;
}

}  // namespace VardeonLocal
