// Internal types of the engine library, shared by its source files.
#pragma once
#include <cairo.h>

#include <vector>

#include "motor/skmotor.h"

// A path is kept as our own list of commands so that it can exist without a cairo context
// and be replayed onto any canvas, with any transformation in force.
struct SkmCaminho {
  enum TTipo { tpMover, tpLinha, tpCubica, tpFechar, tpArco };
  struct TComando {
    TTipo Tipo;
    float P[6];  // points; for arcs: cx, cy, raio, inicio, varredura, novo contorno
  };
  std::vector<TComando> Comandos;
  float UltimoX = 0, UltimoY = 0;  // current point, for quadratics and relative SVG commands
  float InicioX = 0, InicioY = 0;  // start of the current contour
  bool TemPonto = false;
};

struct SkmSuperficie {
  cairo_surface_t* Superficie = nullptr;
  cairo_t* Cr = nullptr;
};

namespace skm {

// Puts the path on the context as its current path (replacing any other).
void ReproduzirCaminho(cairo_t* ACr, const SkmCaminho& AC);

// Cairo wants premultiplied components in 0..1.
void DefinirCor(cairo_t* ACr, uint32_t AArgb);

}  // namespace skm
