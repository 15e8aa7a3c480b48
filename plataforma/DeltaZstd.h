#pragma once
#include <cstdint>

#include "plataforma/Bytes.h"
#include "plataforma/Resultado.h"

// Binary deltas between two versions of a file: one zstd frame of the new bytes compressed
// with the old bytes as its reference prefix (zstd's patch-from), with a window long enough
// to reach back over the whole old file.
class TDeltaZstd {
public:
  TDeltaZstd() = delete;

  // The default level suits a publisher (slow to make, small and fast to apply).
  static constexpr int kNivelPadrao = 19;

  static TResultado<TBytes> Criar(const TBytes& ABase, const TBytes& ANovo, int ANivel = kNivelPadrao);

  // The bytes the delta produces from ABase. Refused, with the reason: a delta that is not
  // one complete zstd frame (truncated, damaged, trailing bytes), one made against other
  // base bytes when zstd can tell, and one whose output would pass ALimite bytes (the
  // decoder's window is bounded by the same figure, so a hostile header cannot make it
  // reserve more memory than the base and the allowed output need).
  static TResultado<TBytes> Aplicar(const TBytes& ABase, const TBytes& ADelta, std::uint64_t ALimite);
};
