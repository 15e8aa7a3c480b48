/*
 * Hex-text wrappers over TDigestoSha256. DeBytes feeds a buffer in one piece, and DoArquivo
 * streams a file through it in 64 KiB blocks. Both turn the 32 raw bytes from Concluir into 64
 * lower-case digits with Hex. Iguais only compares texts.
 */
#include "plataforma/Sha256.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "plataforma/Arquivos.h"

namespace {

struct TFechaFluxo {
  void operator()(std::FILE* AF) const { std::fclose(AF); }
};

// Two digits per byte, high nibble first: 0xA7 gives "a7". A failure passes through unchanged.
TResultado<std::string> Hex(TResultado<std::string> ADigest) {
  if (!ADigest) return ADigest;
  std::string texto;
  for (unsigned char c : *ADigest) {
    texto += "0123456789abcdef"[c >> 4];
    texto += "0123456789abcdef"[c & 15];
  }
  return TResultado<std::string>::Sucesso(std::move(texto));
}

}  // namespace

std::string TSha256::DeBytes(const TBytes& ADados) {
  TDigestoSha256 digesto;
  // There is no failure channel here: a library failure gives empty text, which Iguais never
  // matches.
  if (!digesto.Acrescentar(ADados.data(), ADados.size())) return {};
  return Hex(digesto.Concluir()).ValorOu({});
}

TResultado<std::string> TSha256::DoArquivo(const std::filesystem::path& AArquivo) {
  std::unique_ptr<std::FILE, TFechaFluxo> fluxo(TArquivos::AbrirFluxo(AArquivo, "rb"));
  if (!fluxo) return TResultado<std::string>::Falha("não foi possível abrir " + AArquivo.filename().string());
  TDigestoSha256 digesto;
  unsigned char bloco[64 * 1024];
  for (;;) {
    const std::size_t lidos = std::fread(bloco, 1, sizeof bloco, fluxo.get());
    // Zero comes both at end of file and on error; ferror tells them apart, so a failed read never
    // yields a digest of the bytes read so far.
    if (lidos == 0) {
      if (std::ferror(fluxo.get()))
        return TResultado<std::string>::Falha("não foi possível ler " + AArquivo.filename().string());
      break;
    }
    if (!digesto.Acrescentar(bloco, lidos)) return TResultado<std::string>::Falha("SHA-256 falhou");
  }
  return Hex(digesto.Concluir());
}

bool TSha256::Iguais(const std::string& AHexA, const std::string& AHexB) {
  const auto hex = [](const std::string& AT) {
    return AT.size() == 64 && std::all_of(AT.begin(), AT.end(), [](unsigned char AC) { return std::isxdigit(AC); });
  };
  if (!hex(AHexA) || !hex(AHexB)) return false;
  return std::equal(AHexA.begin(), AHexA.end(), AHexB.begin(),
                    [](unsigned char AA, unsigned char AB) { return std::tolower(AA) == std::tolower(AB); });
}
