/*
 * Public Ed25519 entry points that check key and signature lengths, then hand the bytes to the
 * private halves, which the OpenSSL and libsodium files each define. Byte overloads pass the
 * message directly. File overloads first map the file with TMapaDeArquivo and sign or verify its
 * mapped bytes. Because lengths are checked here, the library halves can read exactly 32 or 64
 * bytes from each vector without checking again.
 */
#include "plataforma/AssinaturaEd25519.h"
#include "plataforma/MapaDeArquivo.h"

namespace {

// The one message shared by every private-key length failure in this file.
const char* const KChavePrivadaInvalida = "a chave privada não tem 32 bytes";

// The libraries take a pointer even for an empty message.
const std::uint8_t* DadosDe(const TBytes& AMensagem) {
  // With a size of 0 the library never reads this byte, but it still gets a non-null pointer.
  static const std::uint8_t vazio = 0;
  return AMensagem.empty() ? &vazio : AMensagem.data();
}

}  // namespace

bool TAssinaturaEd25519::Confere(const TBytes& AChavePublica, const TBytes& AAssinatura, const TBytes& AMensagem) {
  // A wrong length returns false before any library call; for example, a 31-byte key or a 65-byte
  // signature never reaches ConfereBytes.
  if (AChavePublica.size() != kTamanhoChave || AAssinatura.size() != kTamanhoAssinatura) return false;
  return ConfereBytes(AChavePublica, AAssinatura, DadosDe(AMensagem), AMensagem.size());
}

bool TAssinaturaEd25519::Confere(const TBytes& AChavePublica, const TBytes& AAssinatura,
                                 const std::filesystem::path& AArquivo) {
  if (AChavePublica.size() != kTamanhoChave || AAssinatura.size() != kTamanhoAssinatura) return false;
  const auto mapa = TMapaDeArquivo::Criar(AArquivo);
  // A file that cannot be mapped verifies as false, and the mapping error is dropped so the result
  // stays a plain yes or no.
  return mapa && ConfereBytes(AChavePublica, AAssinatura, mapa->Dados(), mapa->Tamanho());
}

TResultado<TBytes> TAssinaturaEd25519::Assinar(const TBytes& AChavePrivada, const TBytes& AMensagem) {
  if (AChavePrivada.size() != kTamanhoChave) return TResultado<TBytes>::Falha(KChavePrivadaInvalida);
  return AssinarBytes(AChavePrivada, DadosDe(AMensagem), AMensagem.size());
}

TResultado<TBytes> TAssinaturaEd25519::Assinar(const TBytes& AChavePrivada, const std::filesystem::path& AArquivo) {
  if (AChavePrivada.size() != kTamanhoChave) return TResultado<TBytes>::Falha(KChavePrivadaInvalida);
  const auto mapa = TMapaDeArquivo::Criar(AArquivo);
  // Unlike verification, signing passes the mapping's error text on to the caller.
  if (!mapa) return TResultado<TBytes>::Falha(mapa.Erro());
  return AssinarBytes(AChavePrivada, mapa->Dados(), mapa->Tamanho());
}

TResultado<TBytes> TAssinaturaEd25519::ChavePublicaDe(const TBytes& AChavePrivada) {
  if (AChavePrivada.size() != kTamanhoChave) return TResultado<TBytes>::Falha(KChavePrivadaInvalida);
  return ChavePublicaDaBiblioteca(AChavePrivada);
}
