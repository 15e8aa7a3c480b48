// The source of time for everything that behaves over time: the loop's timers, the animated
// controls, inertia, the message census and the download's speed. Code asks the clock it was
// given instead of the machine, so a test can stand time still and move it on demand.
#pragma once
#include <atomic>
#include <chrono>
#include <cstdint>

class IRelogio {
public:
  using TInstante = std::chrono::steady_clock::time_point;
  virtual ~IRelogio() = default;
  // A monotonic instant; safe to call from any thread.
  virtual TInstante Agora() const = 0;
};

// The machine's monotonic clock. It holds no state, so one instance serves the process.
class TRelogioReal final : public IRelogio {
public:
  TInstante Agora() const override { return std::chrono::steady_clock::now(); }
};

inline const IRelogio& RelogioReal() {
  static const TRelogioReal relogio;
  return relogio;
}

// A clock that stands still until told to move (tests). Read and moved from any thread.
class TRelogioFalso : public IRelogio {
public:
  explicit TRelogioFalso(std::chrono::nanoseconds AInicio = std::chrono::nanoseconds(0))
      : FDesdeOrigem(AInicio.count()) {}
  TInstante Agora() const override {
    return TInstante(std::chrono::duration_cast<TInstante::duration>(std::chrono::nanoseconds(FDesdeOrigem.load())));
  }
  void Avancar(std::chrono::nanoseconds APasso) { FDesdeOrigem += APasso.count(); }
  // Puts the clock at a given distance from its origin (it may go back: only tests do that).
  void Definir(std::chrono::nanoseconds ADesdeOrigem) { FDesdeOrigem = ADesdeOrigem.count(); }

private:
  std::atomic<std::int64_t> FDesdeOrigem;
};
