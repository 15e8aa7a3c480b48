// Vardeon.Animacao: the clock and the activity stamp.
#include "controles/animacao/Relogio.h"

#include <atomic>
#include <chrono>
#include <utility>

namespace {

const std::chrono::steady_clock::time_point kInicioRelogio = std::chrono::steady_clock::now();

// Replaced only by tests, before any painter thread runs.
std::function<std::int64_t()>& RelogioDeTeste() {
  static std::function<std::int64_t()> r;
  return r;
}

std::atomic<std::int64_t> GAtividade{0};
static_assert(std::atomic<std::int64_t>::is_always_lock_free, "the activity stamp is read on another thread");

std::atomic<bool> GFinalizando{false};

}  // namespace

std::int64_t AgoraMs() {
  if (RelogioDeTeste()) return RelogioDeTeste()();
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now() - kInicioRelogio).count();
}

void DefinirRelogio(std::function<std::int64_t()> relogio) { RelogioDeTeste() = std::move(relogio); }

void MarcarAtividade() { GAtividade.store(AgoraMs(), std::memory_order_release); }
std::int64_t UltimaAtividade() { return GAtividade.load(std::memory_order_acquire); }

void EncerrarAnimacoes() { GFinalizando.store(true); }
bool AnimacoesEncerradas() { return GFinalizando.load(); }
