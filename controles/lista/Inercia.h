// Vardeon.Controles.Inercia: the glide that follows a content drag, apart from the control it
// moves so that it can be stepped by a clock of the test's.
#pragma once
#include <chrono>

#include "plataforma/Relogio.h"

// The glide starts at the drag's last step (pixels per step) and loses a tenth of its speed at
// every step, one step per 16 ms of its clock, each moving the content by the speed rounded to
// the nearest pixel (ties to even); it ends when the speed falls below 0.6 pixel.
class TInerciaC {
public:
  using TInstante = IRelogio::TInstante;
  static constexpr std::chrono::milliseconds kIntervalo{16};

  void Lancar(double AVelocidade, TInstante AAgora);
  void Parar();
  bool Ativa() const { return FAtiva; }
  // The speed of the last step; 0 when stopped.
  double Velocidade() const { return FVelocidade; }
  // Takes the steps due by `agora` (none before an interval has passed, several after a late
  // call) and answers the pixels they move in all, in the speed's direction. The glide may
  // end during them.
  int Avancar(TInstante AAgora);

private:
  double FVelocidade = 0;
  bool FAtiva = false;
  TInstante FUltimoPasso;
};
