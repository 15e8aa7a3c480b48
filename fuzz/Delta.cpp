// A delta from the fuzzer, applied as the updater applies one: the input carries its own
// base (two bytes of length, big-endian, then the base) and the delta after it. Whatever the
// bytes, the application must end with output within the limit or a reason, and the output
// must never pass the limit.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "plataforma/DeltaZstd.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* AData, std::size_t ASize) {
  if (ASize < 2) return 0;
  std::size_t tamanhoBase = (std::size_t(AData[0]) << 8) | AData[1];
  if (tamanhoBase > ASize - 2) tamanhoBase = ASize - 2;
  const TBytes base(AData + 2, AData + 2 + tamanhoBase);
  const TBytes delta(AData + 2 + tamanhoBase, AData + ASize);
  // The updater's bound for a base of this size: eight times it and 1 MiB.
  const std::uint64_t limite = std::uint64_t(base.size()) * 8 + 1024 * 1024;
  const auto produzido = TDeltaZstd::Aplicar(base, delta, limite);
  if (produzido && produzido->size() > limite) std::abort();
  if (!produzido && produzido.Erro().empty()) std::abort();
  return 0;
}
