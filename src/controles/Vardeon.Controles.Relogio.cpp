/*
 * Returns milliseconds from an override function when one is set, otherwise from steady_clock;
 * DefinirRelogio sets or clears that override.
 */
#include "src/controles/Vardeon.Controles.Relogio.h"

#include <chrono>

namespace {
std::function<std::int64_t()>& Relogio() {
  static std::function<std::int64_t()> r;
  return r;
}
}  // namespace

std::int64_t AgoraMs() {
  if (Relogio()) return Relogio()();
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

void DefinirRelogio(std::function<std::int64_t()> relogio) { Relogio() = std::move(relogio); }
