/*
 * libsodium backend for the Ed25519 halves. Pronta initializes the library once on first use, and
 * every entry point checks it first. The 32-byte seed is expanded with crypto_sign_seed_keypair
 * into a stack TChaveSecreta holding the public key and the 64-byte secret key. The secret half is
 * wiped when the struct goes out of scope. Key pairs are returned as the public key plus the seed,
 * matching the 32-byte private key the header defines.
 */
#include "plataforma/AssinaturaEd25519.h"

// Windows's own cryptography (CNG) has no Ed25519: libsodium, cross-built with the program,
// does it there.
#define SODIUM_STATIC 1
#include <sodium.h>

#include <memory>

namespace {

// The library sets itself up once; a failure there (no random source) fails every call.
bool Pronta() {
  // sodium_init returns 0 on first success, 1 when already initialized and -1 on failure, so >= 0
  // accepts both successes. The function-local static runs this only once, even across threads.
  static const bool pronta = sodium_init() >= 0;
  return pronta;
}

const char* const KSemBiblioteca = "a biblioteca de criptografia não pôde ser iniciada";

// The library's secret key is the 32-byte seed followed by the public key.
struct TChaveSecreta {
  std::uint8_t Publica[crypto_sign_PUBLICKEYBYTES];
  std::uint8_t Secreta[crypto_sign_SECRETKEYBYTES];
  // Only the secret half is wiped; the public key is not sensitive.
  ~TChaveSecreta() { sodium_memzero(Secreta, sizeof Secreta); }
};

bool DaSemente(const TBytes& APrivada, TChaveSecreta& AChave) {
  // The length is checked here as well because GerarPar builds its own seed without going through
  // the public entry points.
  return APrivada.size() == TAssinaturaEd25519::kTamanhoChave &&
         crypto_sign_seed_keypair(AChave.Publica, AChave.Secreta, APrivada.data()) == 0;
}

}  // namespace

bool TAssinaturaEd25519::ConfereBytes(const TBytes& AChave, const TBytes& AAssinatura, const std::uint8_t* AMensagem,
                                      std::size_t ATamanho) {
  // This compile-time check keeps libsodium's sizes equal to the class constants, so the already
  // length-checked vectors can be passed as raw pointers.
  static_assert(crypto_sign_PUBLICKEYBYTES == kTamanhoChave && crypto_sign_BYTES == kTamanhoAssinatura);
  // crypto_sign_verify_detached returns 0 only for a valid signature; any other result is false.
  return Pronta() && crypto_sign_verify_detached(AAssinatura.data(), AMensagem, ATamanho, AChave.data()) == 0;
}

TResultado<TBytes> TAssinaturaEd25519::AssinarBytes(const TBytes& APrivada, const std::uint8_t* AMensagem,
                                                    std::size_t ATamanho) {
  if (!Pronta()) return TResultado<TBytes>::Falha(KSemBiblioteca);
  TChaveSecreta chave;
  if (!DaSemente(APrivada, chave)) return TResultado<TBytes>::Falha("a chave privada não tem 32 bytes");
  TBytes assinatura(crypto_sign_BYTES);
  // libsodium reports the signature length as unsigned long long; anything other than 64 is
  // treated as a failure.
  unsigned long long tamanho = 0;
  if (crypto_sign_detached(assinatura.data(), &tamanho, AMensagem, ATamanho, chave.Secreta) != 0 ||
      tamanho != assinatura.size())
    return TResultado<TBytes>::Falha("falha da biblioteca de criptografia");
  return TResultado<TBytes>::Sucesso(std::move(assinatura));
}

TResultado<TAssinaturaEd25519::TParDeChaves> TAssinaturaEd25519::GerarPar() {
  if (!Pronta()) return TResultado<TParDeChaves>::Falha(KSemBiblioteca);
  TBytes semente(kTamanhoChave);
  // Draws the seed from libsodium's random source, which is usable because Pronta succeeded.
  randombytes_buf(semente.data(), semente.size());
  TChaveSecreta chave;
  if (!DaSemente(semente, chave)) return TResultado<TParDeChaves>::Falha("falha da biblioteca de criptografia");
  // The private key returned is the seed itself, not libsodium's 64-byte secret key.
  return TResultado<TParDeChaves>::Sucesso({TBytes(chave.Publica, chave.Publica + kTamanhoChave), std::move(semente)});
}

TResultado<TBytes> TAssinaturaEd25519::ChavePublicaDaBiblioteca(const TBytes& AChavePrivada) {
  if (!Pronta()) return TResultado<TBytes>::Falha(KSemBiblioteca);
  TChaveSecreta chave;
  if (!DaSemente(AChavePrivada, chave)) return TResultado<TBytes>::Falha("a chave privada não tem 32 bytes");
  return TResultado<TBytes>::Sucesso(TBytes(chave.Publica, chave.Publica + kTamanhoChave));
}
