/*
 * Reads the optional public key for package signatures and checks each downloaded package against
 * it, with the result of ChavePublicaConfigurada passed into ConferirAssinaturaDoPacote.
 */
#include "app/uAssinaturaPacote.h"

#include <fstream>
#include <iterator>

#include "atualizacao/DTO.Programa.h"
#include "plataforma/Ambiente.h"
#include "plataforma/AssinaturaEd25519.h"
#include "plataforma/Base64.h"
#include "plataforma/Texto.h"

namespace fs = std::filesystem;

std::optional<std::string> ChavePublicaConfigurada(const fs::path& APastaDoAtualizador) {
  if (const auto variavel = TAmbiente::Variavel(kVariavelChavePublica); variavel && !TTexto::Aparar(*variavel).empty())
    return TTexto::Aparar(*variavel);
  const fs::path arquivo = APastaDoAtualizador / kArquivoChavePublica;
  std::error_code ec;
  // symlink_status looks at the entry itself, so a link whose target is gone still counts as
  // present and configures a key.
  if (!fs::exists(fs::symlink_status(arquivo, ec))) return std::nullopt;
  std::ifstream f(arquivo, std::ios::binary);
  if (!f) return std::string();
  return TTexto::Aparar(std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()));
}

bool ConferirAssinaturaDoPacote(const std::optional<std::string>& AChave, const fs::path& APacote,
                                const TPrograma* ARegistro, std::string& AMotivo) {
  if (!AChave) return true;
  // A null record is treated like a record without a signature.
  const std::string assinaturaTexto = ARegistro ? TTexto::Aparar(ARegistro->Assinatura()) : std::string();
  if (assinaturaTexto.empty()) {
    AMotivo = kMotivoSemAssinatura;
    return false;
  }
  const auto chave = TBase64::Decodificar(*AChave);
  const auto assinatura = TBase64::Decodificar(assinaturaTexto);
  // Both decodings are checked before verifying, so a bad key and a bad signature give the same
  // reason.
  if (!chave || !assinatura || !TAssinaturaEd25519::Confere(*chave, *assinatura, APacote)) {
    AMotivo = kMotivoAssinaturaNaoConfere;
    return false;
  }
  return true;
}
