#pragma once
#include <gtest/gtest.h>

#include "plataforma/janelas/LacoEventos.h"
#include "plataforma/janelas/Temporizador.h"

// Fails the test and ends the loop when it runs longer than it should: no test of the real
// loop can hang the suite.
class TVigia {
public:
  explicit TVigia(std::uint32_t AMs = 5000) {
    FTimer.SetInterval(AMs);
    FTimer.SetOnTimer([](TTemporizador* AT) {
      ADD_FAILURE() << "watchdog: the loop ran too long";
      AT->SetEnabled(false);
      TLacoEventos::Atual().Terminar();
    });
  }

private:
  TTemporizador FTimer;
};

// Runs the loop of this thread until Terminar (or the watchdog). A Terminar from another
// thread that comes before the loop starts ends it at once: it is not cleared first.
inline void RodarLaco(std::uint32_t AVigiaMs = 5000) {
  TVigia vigia(AVigiaMs);
  TLacoEventos::Atual().Executar();
}
