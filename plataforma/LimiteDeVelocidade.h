#pragma once
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>

#include "plataforma/Espera.h"
#include "plataforma/Relogio.h"

// Paces received bytes to at most a number of bytes per second, evenly: the bytes are handed
// on in pieces of a hundredth of a second's worth, each once the ones before it have been
// paid for at the cap. A piece that comes late (the network was slower, or the sleeper woke
// late) may catch up at most a small allowance; nothing more is saved up over a pause, so
// no burst follows one: over any second, no more than the cap plus ExcessoMaximo() bytes
// (a twentieth of the cap) go through. A single wait never exceeds one piece's time, so a
// caller that checks for a stop between pieces hears of it promptly.
//
// One transfer at a time uses an object (not thread-safe).
class TLimiteDeVelocidade {
public:
  // Hands on one piece; false stops the delivery.
  using TEntrega = std::function<bool(const std::uint8_t* ADados, std::size_t ATamanho)>;

  // ABytesPorSegundo above zero; rates beyond 8 GB/s are taken as 8 GB/s.
  TLimiteDeVelocidade(std::int64_t ABytesPorSegundo, const IRelogio& ARelogio, IEspera& AEspera);

  // Hands ADados on to AEntrega in pieces, waiting before each one as the cap requires.
  // False as soon as AEntrega refuses a piece; the rest is not handed on.
  bool Entregar(const std::uint8_t* ADados, std::size_t ATamanho, const TEntrega& AEntrega);

  std::int64_t BytesPorSegundo() const { return FTaxa; }
  // The largest piece handed on at once.
  std::size_t Pedaco() const { return FPedaco; }
  // How far above the cap any one second may go: one piece, and the lateness of a wake-up
  // that is forgiven (see FFolga).
  std::int64_t ExcessoMaximo() const;

private:
  // Time that ABytes take at the cap.
  std::chrono::nanoseconds Duracao(std::int64_t ABytes) const;

  std::int64_t FTaxa;
  std::size_t FPedaco;
  // How late against the schedule a piece may come and still catch up: a late wake-up of the
  // sleeper, or a short stall of the network, must not lower the rate, while a long pause
  // must not be followed by a burst.
  std::chrono::nanoseconds FFolga;
  const IRelogio& FRelogio;
  IEspera& FEspera;
  bool FIniciado = false;
  // The schedule: FPagos bytes handed on since FOrigem. The next piece may go at
  // FOrigem + Duracao(FPagos).
  IRelogio::TInstante FOrigem;
  std::int64_t FPagos = 0;
};
