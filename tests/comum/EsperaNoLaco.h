#pragma once
// Tests of the real event loop wait for what they expect by running the loop, never by a
// fixed sleep, and give up after a time limit so that no test can hang.
#include <chrono>
#include <functional>

#include "comum/Aguardar.h"
#include "plataforma/janelas/LacoEventos.h"

// Processes the loop until the condition holds; false after `ms` milliseconds.
inline bool EsperarAte(const std::function<bool()>& ACondicao, int AMs = 5000) {
  // A loop turn before each look: what the test just did is taken by the loop first.
  const auto turno = [&] {
    TLacoEventos::Atual().ProcessarMensagens();
    return ACondicao();
  };
  return AguardarAte(turno, std::chrono::milliseconds(AMs), std::chrono::milliseconds(2));
}
