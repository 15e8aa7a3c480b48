// Vardeon.Controles.Pintura: small drawing helpers the controls share, over the theme and the drawing primitives.
#pragma once
#include <cstdint>
#include <string>

#include "controles/desenho/Desenho.h"
#include "controles/desenho/Tema.h"
#include "plataforma/janelas/Canvas.h"

namespace VardeonLocal {

// Pixel height of a size in points (negative: the character height), as the theme writes it.
inline int AlturaDePontos(int APontos) { return -MulDiv(APontos, 96, 72); }

// c itself, or the role's colour when c is clDefault.
inline TCor OuPadrao(TCor AC, TCor APadrao) { return AC == clDefault ? APadrao : AC; }

// Strokes an SVG path drawn on a grid of `caixa` units filling a square of `lado` pixels at
// (x, y), with fractional placement (icons sit on boxes such as 20.4 pixels).
void TracarCaminhoF(TCanvas& AC, const char* ADados, TCor ACor, double ACaixa, double AEspessura, double ALado,
                    double AY, double AX);
// A stroked arc on the canvas (degrees, 0 pointing right, clockwise), round caps.
void ArcoNoCanvas(TCanvas& AC, TCor ACor, double AEspessura, double AInicio, double AVarredura, double ACx, double ACy,
                  double ARaio);
// One line of text in r, elided, with the canvas font and no text background.
void EscreverTexto(TCanvas& AC, const std::string& ATexto, const TRetangulo& AR, std::uint32_t AFlags);

}  // namespace VardeonLocal
