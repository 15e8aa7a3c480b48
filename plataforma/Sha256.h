#pragma once
#include <cstddef>
#include <filesystem>
#include <memory>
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

// One digest fed in pieces, over the system's library (Sha256OpenSSL.cpp, Sha256Windows.cpp).
class TDigestoSha256 {
public:
  TDigestoSha256();
  ~TDigestoSha256();
  TDigestoSha256(const TDigestoSha256&) = delete;
  TDigestoSha256& operator=(const TDigestoSha256&) = delete;

  // False when the library failed; the digest is then worthless.
  bool Acrescentar(const unsigned char* ADados, std::size_t ATamanho);
  // The 32 bytes of the digest; a failure when the library failed at any step.
  TResultado<std::string> Concluir();

private:
  struct TEstado;
  std::unique_ptr<TEstado> FEstado;
};
