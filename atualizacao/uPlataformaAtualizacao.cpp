#include "atualizacao/uPlataformaAtualizacao.h"

#include <cstdint>

namespace {

std::uint32_t LerU32(const TBytes& b, std::size_t pos) {
  return std::uint32_t(b[pos]) | std::uint32_t(b[pos + 1]) << 8 | std::uint32_t(b[pos + 2]) << 16 |
         std::uint32_t(b[pos + 3]) << 24;
}

std::uint16_t LerU16(const TBytes& b, std::size_t pos) {
  return std::uint16_t(b[pos] | b[pos + 1] << 8);
}

char MinusculaAscii(char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; }

bool IguaisSemCaixa(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (MinusculaAscii(a[i]) != MinusculaAscii(b[i])) return false;
  return true;
}

}  // namespace

TPlataforma TPlataformaAtualizacao::PlataformaDoCabecalho(const TBytes& ACabecalho) {
  if (ACabecalho.size() < 64 || ACabecalho[0] != 'M' || ACabecalho[1] != 'Z')
    return TPlataforma::plDesconhecida;
  const std::uint64_t pe = LerU32(ACabecalho, 60);
  if (pe + 6 > ACabecalho.size()) return TPlataforma::plDesconhecida;
  if (LerU32(ACabecalho, pe) != 0x4550) return TPlataforma::plDesconhecida;
  switch (LerU16(ACabecalho, pe + 4)) {
    case 0x014C: return TPlataforma::plX86;
    case 0x8664: return TPlataforma::plX64;
    default: return TPlataforma::plDesconhecida;
  }
}

bool TPlataformaAtualizacao::NomeConfere(const std::string& AEntrada,
                                         const std::vector<std::string>& ANomes) {
  for (const auto& nome : ANomes)
    if (!nome.empty() && IguaisSemCaixa(AEntrada, nome)) return true;
  return false;
}

std::string TPlataformaAtualizacao::Descricao(TPlataforma APlataforma) {
  switch (APlataforma) {
    case TPlataforma::plX86: return "32 bits";
    case TPlataforma::plX64: return "64 bits";
    default: return "plataforma desconhecida";
  }
}
