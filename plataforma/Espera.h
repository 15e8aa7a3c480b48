// The waits of code that paces itself over time. Code that must wait asks the sleeper it was
// given instead of the machine, so a test can move a fake clock instead of sleeping.
#pragma once
#include <chrono>
#include <thread>

class IEspera {
public:
  virtual ~IEspera() = default;
  // Returns after about ADuracao (never before it, with the real sleeper).
  virtual void Esperar(std::chrono::nanoseconds ADuracao) = 0;
};

// Sleeps the calling thread. It holds no state, so one instance serves the process.
class TEsperaReal final : public IEspera {
public:
  void Esperar(std::chrono::nanoseconds ADuracao) override { std::this_thread::sleep_for(ADuracao); }
};

inline IEspera& EsperaReal() {
  static TEsperaReal espera;
  return espera;
}
