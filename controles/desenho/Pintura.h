// Vardeon.Controles.Pintura: small drawing helpers the controls share, over the theme and the drawing primitives.
#pragma once
#include <cstdint>
#include <string>

#include "controles/desenho/Desenho.h"
#include "controles/desenho/Tema.h"
#include "plataforma/janelas/Canvas.h"

namespace VardeonLocal {

// Pixel height of a size in points (negative: the character height), as the theme writes it.
inline int AlturaDePontos(int pontos) { return -MulDiv(pontos, 96, 72); }

// c itself, or the role's colour when c is clDefault.
inline TCor OuPadrao(TCor c, TCor padrao) { return c == clDefault ? padrao : c; }

// Strokes an SVG path drawn on a grid of `caixa` units filling a square of `lado` pixels at
// (x, y), with fractional placement (icons sit on boxes such as 20.4 pixels).
void TracarCaminhoF(TCanvas& c, const char* dados, TCor cor, double caixa, double espessura, double lado, double y,
                    double x);
// A stroked arc on the canvas (degrees, 0 pointing right, clockwise), round caps.
void ArcoNoCanvas(TCanvas& c, TCor cor, double espessura, double inicio, double varredura, double cx, double cy,
                  double raio);
// One line of text in r, elided, with the canvas font and no text background.
void EscreverTexto(TCanvas& c, const std::string& texto, const TRetangulo& r, std::uint32_t flags);

}  // namespace VardeonLocal
