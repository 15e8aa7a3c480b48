/*
 * OpenSSL EVP backend for the Ed25519 halves. Each call builds a fresh EVP_PKEY from raw bytes
 * and, where needed, a digest context, both freed by unique_ptr deleters on every return path.
 * Signing and verifying use the one-shot EVP_DigestSign and EVP_DigestVerify with no digest, as
 * pure Ed25519 requires. Failures take their text from OpenSSL's thread error queue, which is
 * cleared after each read so stale errors do not carry over.
 */
#include "plataforma/AssinaturaEd25519.h"

#include <openssl/err.h>
#include <openssl/evp.h>

#include <memory>

namespace {

// Lets unique_ptr release keys with EVP_PKEY_free on every exit path.
struct TLiberaChave {
  void operator()(EVP_PKEY* AK) const { EVP_PKEY_free(AK); }
};
using TChave = std::unique_ptr<EVP_PKEY, TLiberaChave>;

struct TLiberaContexto {
  void operator()(EVP_MD_CTX* AC) const { EVP_MD_CTX_free(AC); }
};
using TContexto = std::unique_ptr<EVP_MD_CTX, TLiberaContexto>;

// ERR_get_error pops the earliest queued error. The clear then drops any later ones, so they are
// not reported by a later failure.
std::string ErroDaBiblioteca() {
  const unsigned long codigo = ERR_get_error();
  ERR_clear_error();
  if (codigo == 0) return "falha da biblioteca de criptografia";
  char texto[256];
  // Writes at most 256 bytes including the terminator, so longer texts are cut off rather than
  // overflowing.
  ERR_error_string_n(codigo, texto, sizeof texto);
  return texto;
}

TResultado<TBytes> ChaveCrua(EVP_PKEY* AChave, bool APrivada) {
  TBytes bytes(TAssinaturaEd25519::kTamanhoChave);
  // The buffer size goes in and the length actually written comes out. Anything but 32 bytes back
  // counts as a failure.
  std::size_t tamanho = bytes.size();
  const int ok = APrivada ? EVP_PKEY_get_raw_private_key(AChave, bytes.data(), &tamanho)
                          : EVP_PKEY_get_raw_public_key(AChave, bytes.data(), &tamanho);
  if (ok != 1 || tamanho != bytes.size()) return TResultado<TBytes>::Falha(ErroDaBiblioteca());
  return TResultado<TBytes>::Sucesso(std::move(bytes));
}

}  // namespace

bool TAssinaturaEd25519::ConfereBytes(const TBytes& AChave, const TBytes& AAssinatura, const std::uint8_t* AMensagem,
                                      std::size_t ATamanho) {
  TChave chave(EVP_PKEY_new_raw_public_key(EVP_PKEY_ED25519, nullptr, AChave.data(), AChave.size()));
  TContexto contexto(EVP_MD_CTX_new());
  // The && chain stops at the first failed step. EVP_DigestVerify returns 1 only for a valid
  // signature: a bad signature (0) and an error (negative) both give false.
  const bool confere =
      chave && contexto && EVP_DigestVerifyInit(contexto.get(), nullptr, nullptr, nullptr, chave.get()) == 1 &&
      EVP_DigestVerify(contexto.get(), AAssinatura.data(), AAssinatura.size(), AMensagem, ATamanho) == 1;
  // A signature that does not verify leaves an error queued; it must not leak into the
  // next caller's report.
  ERR_clear_error();
  return confere;
}

TResultado<TBytes> TAssinaturaEd25519::AssinarBytes(const TBytes& APrivada, const std::uint8_t* AMensagem,
                                                    std::size_t ATamanho) {
  TChave chave(EVP_PKEY_new_raw_private_key(EVP_PKEY_ED25519, nullptr, APrivada.data(), APrivada.size()));
  TContexto contexto(EVP_MD_CTX_new());
  TBytes assinatura(TAssinaturaEd25519::kTamanhoAssinatura);
  std::size_t tamanho = assinatura.size();
  // Any failing step, or a signature length other than 64, is reported through the error queue's
  // text.
  if (!chave || !contexto || EVP_DigestSignInit(contexto.get(), nullptr, nullptr, nullptr, chave.get()) != 1 ||
      EVP_DigestSign(contexto.get(), assinatura.data(), &tamanho, AMensagem, ATamanho) != 1 ||
      tamanho != assinatura.size())
    return TResultado<TBytes>::Falha(ErroDaBiblioteca());
  return TResultado<TBytes>::Sucesso(std::move(assinatura));
}

TResultado<TAssinaturaEd25519::TParDeChaves> TAssinaturaEd25519::GerarPar() {
  // Generates the key by algorithm name with the default library context and properties.
  TChave chave(EVP_PKEY_Q_keygen(nullptr, nullptr, "ED25519"));
  if (!chave) return TResultado<TParDeChaves>::Falha(ErroDaBiblioteca());
  auto publica = ChaveCrua(chave.get(), false);
  auto privada = ChaveCrua(chave.get(), true);
  // Both halves are extracted before either is checked. When both fail, the public key's error is
  // the one reported.
  if (!publica) return TResultado<TParDeChaves>::Falha(publica.Erro());
  if (!privada) return TResultado<TParDeChaves>::Falha(privada.Erro());
  return TResultado<TParDeChaves>::Sucesso({std::move(publica).Valor(), std::move(privada).Valor()});
}

TResultado<TBytes> TAssinaturaEd25519::ChavePublicaDaBiblioteca(const TBytes& AChavePrivada) {
  // The 32-byte seed becomes a full private key, from which OpenSSL derives the public half.
  TChave chave(EVP_PKEY_new_raw_private_key(EVP_PKEY_ED25519, nullptr, AChavePrivada.data(), AChavePrivada.size()));
  if (!chave) return TResultado<TBytes>::Falha(ErroDaBiblioteca());
  return ChaveCrua(chave.get(), false);
}
