#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "plataforma/Bytes.h"
#include "plataforma/Resultado.h"

// The gzip format (RFC 1952) and raw deflate data over zlib, the one place zlib is used.
class TGzip {
public:
  TGzip() = delete;

  // ANivel 0..9; 9 is the maximum compression.
  static TBytes Comprimir(const TBytes& ADados, int ANivel = 9);

  // Nothing unless the input is exactly one or more complete gzip members whose checksums
  // hold: a truncated or damaged stream is a failure, never a partial result.
  static std::optional<TBytes> Descomprimir(const TBytes& ADados);

  // A zlib stream (RFC 1950) that must inflate to exactly ATamanho bytes; a failure, with the
  // reason, otherwise.
  static TResultado<TBytes> DescomprimirZlib(const std::uint8_t* ADados, std::size_t ATamanhoDados,
                                             std::size_t ATamanho);

  // The start of raw deflate data (the form of a compressed ZIP entry), inflated until
  // ALimite bytes came out or the input ended: a stream cut short is no error here, as only
  // its start is wanted. A failure, with the reason, when the data are not deflate.
  static TResultado<TBytes> InflarInicio(const std::uint8_t* ADados, std::size_t ATamanho, std::size_t ALimite);
};
