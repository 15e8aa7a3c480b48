/*
 * Signs the file's bytes with the given private key and returns the signature as Base64 text, or a
 * failure that puts the file's path before the signer's error.
 */
#include "ChavesAssinatura.h"

#include "plataforma/AssinaturaEd25519.h"
#include "plataforma/Base64.h"

namespace fs = std::filesystem;

TResultado<std::string> AssinaturaDoArquivo(const TBytes& AChavePrivada, const fs::path& AArquivo) {
  auto assinatura = TAssinaturaEd25519::Assinar(AChavePrivada, AArquivo);
  if (!assinatura) return TResultado<std::string>::Falha(AArquivo.string() + ": " + assinatura.Erro());
  return TResultado<std::string>::Sucesso(TBase64::Codificar(assinatura.Valor()));
}
