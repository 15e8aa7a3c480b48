#pragma once
#include <optional>

#include "plataforma/Bytes.h"

// The gzip format (RFC 1952) over zlib.
class TGzip {
public:
  TGzip() = delete;

  // ANivel 0..9; 9 is the maximum compression.
  static TBytes Comprimir(const TBytes& ADados, int ANivel = 9);

  // Nothing unless the input is exactly one or more complete gzip members whose checksums
  // hold: a truncated or damaged stream is a failure, never a partial result.
  static std::optional<TBytes> Descomprimir(const TBytes& ADados);
};
