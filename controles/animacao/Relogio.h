// Vardeon.Animacao: the animated controls' shared clock, and the activity stamp by which the
// painter thread tells a busy user-interface thread from an idle one.
#pragma once
#include <cstdint>

#include "plataforma/Relogio.h"

// Milliseconds since the process started on the machine's clock, or since a test clock's
// origin.
std::int64_t AgoraMs();
// Replaces the clock (tests, before any painter thread runs, and kept alive until it is given
// back); none restores the machine's clock.
void DefinirRelogio(const IRelogio* ARelogio);

// The user-interface thread shows life: every clock tick, every registered step, every new
// ticket. The painter thread reads it to tell a busy thread from an idle one.
void MarcarAtividade();
std::int64_t UltimaAtividade();

// The animations have ended for good (module end, or the painter ended definitively): from
// then on neither a clock step nor a painter ticket starts.
void EncerrarAnimacoes();
bool AnimacoesEncerradas();
