/*
 * TDigestoSha256 over OpenSSL's EVP calls. The constructor creates and initialises the context,
 * and Valido then carries any failure forward, so Concluir alone reports a failure at any step.
 */
#include <openssl/evp.h>

#include "plataforma/Sha256.h"

struct TDigestoSha256::TEstado {
  struct TLibera {
    void operator()(EVP_MD_CTX* AC) const { EVP_MD_CTX_free(AC); }
  };
  std::unique_ptr<EVP_MD_CTX, TLibera> Contexto{EVP_MD_CTX_new()};
  bool Valido = false;
};

TDigestoSha256::TDigestoSha256() : FEstado(std::make_unique<TEstado>()) {
  FEstado->Valido = FEstado->Contexto && EVP_DigestInit_ex(FEstado->Contexto.get(), EVP_sha256(), nullptr) == 1;
}

TDigestoSha256::~TDigestoSha256() = default;

bool TDigestoSha256::Acrescentar(const unsigned char* ADados, std::size_t ATamanho) {
  // Empty pieces skip the library; after a failure, later pieces are ignored.
  if (FEstado->Valido && ATamanho > 0)
    FEstado->Valido = EVP_DigestUpdate(FEstado->Contexto.get(), ADados, ATamanho) == 1;
  return FEstado->Valido;
}

TResultado<std::string> TDigestoSha256::Concluir() {
  // EVP_MAX_MD_SIZE covers any digest; tamanho gives the 32 bytes actually written.
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned tamanho = 0;
  if (!FEstado->Valido || EVP_DigestFinal_ex(FEstado->Contexto.get(), digest, &tamanho) != 1)
    return TResultado<std::string>::Falha("SHA-256 indisponível");
  return TResultado<std::string>::Sucesso(std::string(reinterpret_cast<const char*>(digest), tamanho));
}
