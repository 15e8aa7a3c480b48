// Vardeon.Controles.Inercia: the glide.
#include "controles/lista/Inercia.h"

#include <cmath>

namespace {
constexpr double kAtrito = 0.9;
constexpr double kVelocidadeMinima = 0.6;
}  // namespace

void TInerciaC::Lancar(double AVelocidade, TInstante AAgora) {
  FVelocidade = AVelocidade;
  FAtiva = true;
  FUltimoPasso = AAgora;
}

void TInerciaC::Parar() {
  FVelocidade = 0;
  FAtiva = false;
}

int TInerciaC::Avancar(TInstante AAgora) {
  int pixels = 0;
  // The steps keep their own cadence: one that comes late does not shift the ones after it.
  while (FAtiva && AAgora - FUltimoPasso >= kIntervalo) {
    FUltimoPasso += kIntervalo;
    FVelocidade *= kAtrito;
    if (std::abs(FVelocidade) < kVelocidadeMinima) {
      Parar();
      break;
    }
    // Rounded to nearest with ties to even, as the platform's rounding does.
    pixels += int(std::lrint(FVelocidade));
  }
  return pixels;
}
