#pragma once
// The one wait of the tests: a condition polled until it holds or a deadline passes, never a
// fixed sleep. The deadline is a ceiling against a hang, not a measurement.
#include <chrono>
#include <thread>

// Polls the condition, doing `passo` between polls (by default a short sleep), until it holds;
// false when the deadline came first. The condition is asked once more at the deadline, so a
// slow last step cannot turn a success into a failure.
template <class Condicao, class Passo>
bool AguardarAte(Condicao&& ACondicao, std::chrono::milliseconds APrazo, Passo&& APasso) {
  const auto fim = std::chrono::steady_clock::now() + APrazo;
  while (!ACondicao()) {
    if (std::chrono::steady_clock::now() >= fim) return ACondicao();
    APasso();
  }
  return true;
}

template <class Condicao>
bool AguardarAte(Condicao&& ACondicao, std::chrono::milliseconds APrazo,
                 std::chrono::milliseconds AIntervalo = std::chrono::milliseconds(20)) {
  return AguardarAte(ACondicao, APrazo, [AIntervalo] { std::this_thread::sleep_for(AIntervalo); });
}
