#pragma once
#include <filesystem>
#include <string>

#include "plataforma/Bytes.h"
#include "plataforma/Resultado.h"

// SHA-256 digests as lower-case hex text (64 digits), done by the system's cryptographic
// library.
class TSha256 {
public:
  TSha256() = delete;

  static std::string DeBytes(const TBytes& ADados);
  // The digest of the file's bytes, read in blocks; a failure says why it could not be read.
  static TResultado<std::string> DoArquivo(const std::filesystem::path& AArquivo);

  // Whether two hex digests name the same bytes: letter case does not count, a text that
  // is not 64 hex digits never matches.
  static bool Iguais(const std::string& AHexA, const std::string& AHexB);
};
