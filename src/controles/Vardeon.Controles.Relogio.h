// The clock of the animated controls, in milliseconds, with a replaceable source for tests.
//
// FIXME: the shared animation clock (one 16 ms step for every animated control, and the
// painter thread that keeps animations moving while the user-interface thread is blocked) is
// not in the tree yet; each animated control runs its own 16 ms timer meanwhile.
#pragma once
#include <cstdint>
#include <functional>

// Milliseconds of a steady clock (or of the test's clock).
std::int64_t AgoraMs();
// Replaces the clock (tests); an empty function restores the steady clock.
void DefinirRelogio(std::function<std::int64_t()> relogio);

inline constexpr unsigned kPassoAnimacaoMs = 16;
