#include <openssl/evp.h>

#include <cstdio>
#include <memory>

#include "plataforma/Arquivos.h"
#include "plataforma/Sha256.h"

namespace {

struct TLiberaContexto {
  void operator()(EVP_MD_CTX* AC) const { EVP_MD_CTX_free(AC); }
};
using TContexto = std::unique_ptr<EVP_MD_CTX, TLiberaContexto>;

struct TFechaFluxo {
  void operator()(std::FILE* AF) const { std::fclose(AF); }
};

std::string Hex(const unsigned char* ADigest, unsigned ATamanho) {
  std::string texto;
  for (unsigned i = 0; i < ATamanho; ++i) {
    texto += "0123456789abcdef"[ADigest[i] >> 4];
    texto += "0123456789abcdef"[ADigest[i] & 15];
  }
  return texto;
}

// Feeds the bytes that AProximo hands out (false: no more) through the digest.
template <class F>
TResultado<std::string> Digerir(F&& AProximo) {
  TContexto contexto(EVP_MD_CTX_new());
  if (!contexto || EVP_DigestInit_ex(contexto.get(), EVP_sha256(), nullptr) != 1)
    return TResultado<std::string>::Falha("SHA-256 indisponível");
  const unsigned char* dados = nullptr;
  std::size_t tamanho = 0;
  for (;;) {
    const auto mais = AProximo(dados, tamanho);
    if (!mais) return TResultado<std::string>::Falha(mais.Erro());
    if (!*mais) break;
    if (tamanho > 0 && EVP_DigestUpdate(contexto.get(), dados, tamanho) != 1)
      return TResultado<std::string>::Falha("SHA-256 falhou");
  }
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned tamanhoDigest = 0;
  if (EVP_DigestFinal_ex(contexto.get(), digest, &tamanhoDigest) != 1)
    return TResultado<std::string>::Falha("SHA-256 falhou");
  return TResultado<std::string>::Sucesso(Hex(digest, tamanhoDigest));
}

}  // namespace

std::string TSha256::DeBytes(const TBytes& ADados) {
  bool entregue = false;
  auto resultado = Digerir([&](const unsigned char*& ADadosBloco, std::size_t& ATamanho) {
    ADadosBloco = ADados.data();
    ATamanho = ADados.size();
    const bool mais = !entregue;
    entregue = true;
    return TResultado<bool>::Sucesso(mais);
  });
  return resultado.ValorOu({});
}

TResultado<std::string> TSha256::DoArquivo(const std::filesystem::path& AArquivo) {
  std::unique_ptr<std::FILE, TFechaFluxo> fluxo(TArquivos::AbrirFluxo(AArquivo, "rb"));
  if (!fluxo) return TResultado<std::string>::Falha("não foi possível abrir " + AArquivo.filename().string());
  unsigned char bloco[64 * 1024];
  return Digerir([&](const unsigned char*& ADados, std::size_t& ATamanho) {
    ATamanho = std::fread(bloco, 1, sizeof bloco, fluxo.get());
    ADados = bloco;
    if (ATamanho == 0 && std::ferror(fluxo.get()))
      return TResultado<bool>::Falha("não foi possível ler " + AArquivo.filename().string());
    return TResultado<bool>::Sucesso(ATamanho > 0);
  });
}
