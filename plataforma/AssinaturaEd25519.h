#pragma once
#include <filesystem>
#include <optional>

#include "plataforma/Bytes.h"
#include "plataforma/Resultado.h"

// Ed25519 signatures (RFC 8032, the pure variant) over whole files, done by the system's
// cryptographic library. Keys and signatures are raw bytes: a 32-byte public key, a
// 32-byte private key (the seed) and a 64-byte signature.
class TAssinaturaEd25519 {
public:
  TAssinaturaEd25519() = delete;

  static constexpr std::size_t kTamanhoChave = 32;
  static constexpr std::size_t kTamanhoAssinatura = 64;

  struct TParDeChaves {
    TBytes Publica;
    TBytes Privada;
  };

  // True only when AAssinatura is a valid signature of the file's bytes under
  // AChavePublica. A key or signature of the wrong length, an unreadable file or any
  // failure of the library is false: callers fail closed.
  static bool Confere(const TBytes& AChavePublica, const TBytes& AAssinatura, const std::filesystem::path& AArquivo);
  static bool Confere(const TBytes& AChavePublica, const TBytes& AAssinatura, const TBytes& AMensagem);

  // A fresh key pair from the system's random source.
  static TResultado<TParDeChaves> GerarPar();
  // The signature of the file's bytes.
  static TResultado<TBytes> Assinar(const TBytes& AChavePrivada, const std::filesystem::path& AArquivo);
  static TResultado<TBytes> Assinar(const TBytes& AChavePrivada, const TBytes& AMensagem);
  // The public key that belongs to a private key.
  static TResultado<TBytes> ChavePublicaDe(const TBytes& AChavePrivada);

private:
  // The cryptographic library's halves, for keys and signatures of the right lengths and a
  // message that is never null.
  static bool ConfereBytes(const TBytes& AChavePublica, const TBytes& AAssinatura, const std::uint8_t* AMensagem,
                           std::size_t ATamanho);
  static TResultado<TBytes> AssinarBytes(const TBytes& AChavePrivada, const std::uint8_t* AMensagem,
                                         std::size_t ATamanho);
  static TResultado<TBytes> ChavePublicaDaBiblioteca(const TBytes& AChavePrivada);
};
