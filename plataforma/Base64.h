#pragma once
#include <optional>
#include <string>

#include "plataforma/Bytes.h"

// Standard Base64 alphabet with "=" padding (RFC 4648, section 4).
class TBase64 {
public:
  TBase64() = delete;

  static std::string Codificar(const TBytes& ADados);

  // Line breaks and spaces between groups are skipped (MIME-style wrapped text decodes);
  // any other character outside the alphabet, a wrong length or misplaced padding gives
  // nothing.
  static std::optional<TBytes> Decodificar(const std::string& ATexto);
};
