// Vardeon.Animacao: the animated controls' shared clock, and the activity stamp by which the
// painter thread tells a busy user-interface thread from an idle one.
#pragma once
#include <cstdint>
#include <functional>

// Milliseconds of a monotonic stopwatch (or of the test's clock).
std::int64_t AgoraMs();
// Replaces the clock (tests); an empty function restores the stopwatch.
void DefinirRelogio(std::function<std::int64_t()> relogio);

// The user-interface thread shows life: every clock tick, every registered step, every new
// ticket. The painter thread reads it to tell a busy thread from an idle one.
void MarcarAtividade();
std::int64_t UltimaAtividade();

// The animations have ended for good (module end, or the painter ended definitively): from
// then on neither a clock step nor a painter ticket starts.
void EncerrarAnimacoes();
bool AnimacoesEncerradas();
