// Vardeon.Animacao: the clock and the activity stamp.
#include "controles/animacao/Relogio.h"

#include <atomic>
#include <chrono>

namespace {

// The origin is read during static initialization, so AgoraMs counts from about process start; a
// test clock reports time since its own epoch instead.
const IRelogio::TInstante kInicioRelogio = RelogioReal().Agora();

// Replaced only by tests, before any painter thread runs.
std::atomic<const IRelogio*> GRelogioDeTeste{nullptr};

// AgoraMs value of the last MarcarAtividade, 0 until the first; the painter thread compares it
// with the clock.
std::atomic<std::int64_t> GAtividade{0};
static_assert(std::atomic<std::int64_t>::is_always_lock_free, "the activity stamp is read on another thread");

std::atomic<bool> GFinalizando{false};

}  // namespace

std::int64_t AgoraMs() {
  using std::chrono::duration_cast, std::chrono::milliseconds;
  if (const IRelogio* teste = GRelogioDeTeste.load())
    return duration_cast<milliseconds>(teste->Agora().time_since_epoch()).count();
  return duration_cast<milliseconds>(RelogioReal().Agora() - kInicioRelogio).count();
}

void DefinirRelogio(const IRelogio* ARelogio) { GRelogioDeTeste.store(ARelogio); }

// The release store pairs with the acquire load in UltimaAtividade on the painter thread.
void MarcarAtividade() { GAtividade.store(AgoraMs(), std::memory_order_release); }
std::int64_t UltimaAtividade() { return GAtividade.load(std::memory_order_acquire); }

// One-way: nothing here ever clears the flag.
void EncerrarAnimacoes() { GFinalizando.store(true); }
bool AnimacoesEncerradas() { return GFinalizando.load(); }
