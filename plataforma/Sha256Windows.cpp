// Windows's CNG has SHA-256, but libsodium is linked already for the signatures and
// gives the same digest with one small state.
#define SODIUM_STATIC 1
#include <sodium.h>

#include <cstdio>
#include <memory>

#include "plataforma/Arquivos.h"
#include "plataforma/Sha256.h"

namespace {

struct TFechaFluxo {
  void operator()(std::FILE* AF) const { std::fclose(AF); }
};

std::string Hex(const unsigned char* ADigest, std::size_t ATamanho) {
  std::string texto;
  for (std::size_t i = 0; i < ATamanho; ++i) {
    texto += "0123456789abcdef"[ADigest[i] >> 4];
    texto += "0123456789abcdef"[ADigest[i] & 15];
  }
  return texto;
}

}  // namespace

std::string TSha256::DeBytes(const TBytes& ADados) {
  unsigned char digest[crypto_hash_sha256_BYTES];
  crypto_hash_sha256(digest, ADados.data(), ADados.size());
  return Hex(digest, sizeof digest);
}

TResultado<std::string> TSha256::DoArquivo(const std::filesystem::path& AArquivo) {
  std::unique_ptr<std::FILE, TFechaFluxo> fluxo(TArquivos::AbrirFluxo(AArquivo, "rb"));
  if (!fluxo) return TResultado<std::string>::Falha("não foi possível abrir " + AArquivo.filename().string());
  crypto_hash_sha256_state estado;
  crypto_hash_sha256_init(&estado);
  unsigned char bloco[64 * 1024];
  for (;;) {
    const std::size_t lidos = std::fread(bloco, 1, sizeof bloco, fluxo.get());
    if (lidos == 0) {
      if (std::ferror(fluxo.get()))
        return TResultado<std::string>::Falha("não foi possível ler " + AArquivo.filename().string());
      break;
    }
    crypto_hash_sha256_update(&estado, bloco, lidos);
  }
  unsigned char digest[crypto_hash_sha256_BYTES];
  crypto_hash_sha256_final(&estado, digest);
  return TResultado<std::string>::Sucesso(Hex(digest, sizeof digest));
}
