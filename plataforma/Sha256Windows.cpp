// Windows's CNG has SHA-256, but libsodium is linked already for the signatures and
// gives the same digest with one small state.
#define SODIUM_STATIC 1
#include <sodium.h>

#include "plataforma/Sha256.h"

struct TDigestoSha256::TEstado {
  crypto_hash_sha256_state Estado;
};

TDigestoSha256::TDigestoSha256() : FEstado(std::make_unique<TEstado>()) { crypto_hash_sha256_init(&FEstado->Estado); }

TDigestoSha256::~TDigestoSha256() = default;

bool TDigestoSha256::Acrescentar(const unsigned char* ADados, std::size_t ATamanho) {
  crypto_hash_sha256_update(&FEstado->Estado, ADados, ATamanho);
  return true;
}

TResultado<std::string> TDigestoSha256::Concluir() {
  unsigned char digest[crypto_hash_sha256_BYTES];
  crypto_hash_sha256_final(&FEstado->Estado, digest);
  return TResultado<std::string>::Sucesso(std::string(reinterpret_cast<const char*>(digest), sizeof digest));
}
