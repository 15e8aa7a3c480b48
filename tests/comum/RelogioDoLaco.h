#pragma once
// A clock that stands still until the test moves it, given to the calling thread's loop for the
// life of the object (its timers, and the controls and components that read the loop's clock);
// the machine's clock comes back when it goes.
#include "plataforma/Relogio.h"
#include "plataforma/janelas/LacoEventos.h"

class TRelogioDoLaco : public TRelogioFalso {
public:
  explicit TRelogioDoLaco(std::chrono::nanoseconds AInicio = std::chrono::hours(1))
      : TRelogioFalso(AInicio), FLaco(TLacoEventos::Atual()) {
    FLaco.UsarRelogio(*this);
  }
  ~TRelogioDoLaco() override { FLaco.UsarRelogio(RelogioReal()); }
  TRelogioDoLaco(const TRelogioDoLaco&) = delete;
  TRelogioDoLaco& operator=(const TRelogioDoLaco&) = delete;

private:
  TLacoEventos& FLaco;
};
