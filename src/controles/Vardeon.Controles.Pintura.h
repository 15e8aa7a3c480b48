// Colours, metrics and shapes shared by the controls of this library.
//
// FIXME: the theme's palette, metric scale and window factor, and the drawing primitives
// (engine bridge, shadows, text fitting) belong to the theme and drawing modules, which are
// not in the tree yet. What the controls need of them is kept here, with the theme's names
// and default values, until the controls can read the shared palette and primitives instead.
#pragma once
#include <cstdint>
#include <string>

#include "plataforma/janelas/Canvas.h"
#include "plataforma/janelas/Cores.h"
#include "plataforma/janelas/Geometria.h"

namespace VardeonLocal {

// The palette's default colours (RGB written as Rgb(r, g, b)).
namespace Paleta {
inline constexpr TCor Superficie = Rgb(0xFF, 0xFF, 0xFF);
inline constexpr TCor SuperficieArea = Rgb(0xF8, 0xF9, 0xFB);
inline constexpr TCor SuperficieAlt = Rgb(0xE6, 0xEC, 0xF4);
inline constexpr TCor Acento = Rgb(0x1F, 0x35, 0x52);
inline constexpr TCor AcentoClaro = Rgb(0xA9, 0xBC, 0xD4);
inline constexpr TCor AcentoPill = Rgb(0x33, 0x49, 0x6B);
inline constexpr TCor AcentoBorda = Rgb(0x4A, 0x5F, 0x80);
inline constexpr TCor SobreAcento = Rgb(0xFF, 0xFF, 0xFF);
inline constexpr TCor Texto = Rgb(0x1B, 0x1F, 0x24);
inline constexpr TCor TextoMuted = Rgb(0x5C, 0x64, 0x70);
inline constexpr TCor TextoDesabilitado = Rgb(0xAF, 0xB6, 0xC0);
inline constexpr TCor Borda = Rgb(0xC8, 0xD4, 0xE5);
inline constexpr TCor BordaForte = Rgb(0xAB, 0xAF, 0xAF);
inline constexpr TCor Separador = Rgb(0xE8, 0xEE, 0xF5);
inline constexpr TCor Halo = Rgb(0xE6, 0xF1, 0xFB);
inline constexpr TCor Sucesso = Rgb(0x2E, 0x7D, 0x4F);
inline constexpr TCor Alerta = Rgb(0xB8, 0x5B, 0x00);
inline constexpr TCor AlertaClaro = Rgb(0xF0, 0x99, 0x7B);
inline constexpr TCor Erro = Rgb(0xA3, 0x2D, 0x2D);
inline constexpr TCor ErroFundo = Rgb(0xFC, 0xEB, 0xEB);
inline constexpr TCor ErroBorda = Rgb(0xF0, 0x95, 0x95);
inline constexpr TCor DesabilitadoFundo = Rgb(0xF7, 0xF8, 0xFA);
inline constexpr TCor DesabilitadoBorda = Rgb(0xEA, 0xE4, 0xE0);
inline constexpr const char* Fonte = "Segoe UI";
inline constexpr int TamanhoMiudo = 7;
inline constexpr int TamanhoTexto = 8;
inline constexpr int TamanhoSubtitulo = 9;
inline constexpr int TamanhoTitulo = 10;
inline constexpr int LimiarArraste = 6;
inline constexpr int RaioBotao = 5;
inline constexpr int RaioCampo = 8;
inline constexpr int AlturaBotao = 30;
}  // namespace Paleta

// Metric scale of a base pixel value. FIXME: the window factor of the theme is always 1 here.
inline int Escala(int n) { return n; }
inline double EscalaD(double n) { return n; }

// Pixel height of a size in points (negative: the character height), as the theme writes it.
int AlturaDePontos(int pontos);

// c itself, or the role's colour when c is clDefault.
inline TCor OuPadrao(TCor c, TCor padrao) { return c == clDefault ? padrao : c; }

// Mixes a towards b by t (0 gives a, 1 gives b), per channel rounded to nearest.
TCor MisturarCores(TCor a, TCor b, double t);

// The engine's colour (0xAARRGGBB) of a colour, with an opacity.
std::uint32_t ArgbDe(TCor c, std::uint8_t alfa = 255);

// ---- Shapes, in the canvas's logical coordinates; clNone draws nothing ---------------------
// Effective corner radius of a rounded rectangle: min(2 × raio, width, height) / 2.
double RaioEfetivo(double raio, double largura, double altura);
// Fills (unless corFundo is clNone) and then borders inside r, the border entirely inside.
void RetanguloArredondado(TCanvas& c, const TRetangulo& r, double raio, double espessura, TCor corBorda,
                          TCor corFundo);
// The same with fractional geometry.
void RetanguloArredondadoF(TCanvas& c, double x, double y, double w, double h, double raio, TCor cor);
// Filled circle whose bounding square starts at (x, y).
void Circulo(TCanvas& c, double x, double y, TCor cor, double diametro);
// Stroked arc (degrees, 0 pointing right, clockwise on screen), round caps.
void Arco(TCanvas& c, TCor cor, double espessura, double inicio, double varredura, double cx, double cy, double raio);
// Strokes an SVG path drawn on a grid of `caixa` units filling a square of `lado` pixels at (x, y).
void TracarCaminho(TCanvas& c, const char* dados, TCor cor, double caixa, double espessura, double lado, double y,
                   double x);

// ---- Text ------------------------------------------------------------------------------------
// Width and height of one line of text in the canvas font.
int LarguraTexto(TCanvas& c, const std::string& texto);
int AlturaTexto(TCanvas& c, const std::string& texto);
// One line in r, elided to its width, with the canvas font (and its colour) and the flags of
// TextRect (horizontal and vertical alignment).
void DesenharTexto(TCanvas& c, const std::string& texto, const TRetangulo& r, std::uint32_t flags);

}  // namespace VardeonLocal
