#pragma once
// Tests of the real event loop wait for what they expect by running the loop, never by a
// fixed sleep, and give up after a time limit so that no test can hang.
#include <chrono>
#include <functional>
#include <thread>

#include "plataforma/janelas/LacoEventos.h"

// Processes the loop until the condition holds; false after `ms` milliseconds.
inline bool EsperarAte(const std::function<bool()>& condicao, int ms = 5000) {
  auto fim = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  while (std::chrono::steady_clock::now() < fim) {
    TLacoEventos::Atual().ProcessarMensagens();
    if (condicao()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return false;
}
