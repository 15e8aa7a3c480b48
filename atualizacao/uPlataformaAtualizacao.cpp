#include "atualizacao/uPlataformaAtualizacao.h"

#include <cstdint>

#include "atualizacao/ArquivosInfo.h"
#include "atualizacao/DTO.Programa.h"
#include "plataforma/Arquivos.h"
#include "plataforma/SistemaOperacional.h"
#include "plataforma/Texto.h"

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

// ---------------------------------------------------------------- workstation

TPlataforma TPlataformaAtualizacao::DaEstacao() {
  const TInfoSistema so = TSistemaOperacional::Info();
  return so.Sistema64 && so.Windows8OuPosterior ? TPlataforma::plX64 : TPlataforma::plX86;
}

std::string TPlataformaAtualizacao::DescricaoDoWindows(unsigned AMaior, unsigned AMenor, unsigned ABuild,
                                                       bool A64Bits) {
  std::string nome = "Windows";
  if (AMaior == 6 && AMenor == 1) nome = "Windows 7";
  else if (AMaior == 6 && AMenor == 2) nome = "Windows 8";
  else if (AMaior == 6 && AMenor == 3) nome = "Windows 8.1";
  else if (AMaior == 10) nome = ABuild > 21999 ? "Windows 11" : "Windows 10";
  return nome + (A64Bits ? " · 64 bits" : " · 32 bits");
}

std::string TPlataformaAtualizacao::DescricaoDoWindows() {
  const TInfoSistema so = TSistemaOperacional::Info();
  if (so.Windows) return DescricaoDoWindows(so.Maior, so.Menor, so.Build, so.Sistema64);
  // Elsewhere the description names the system the updater runs on.
  return so.Nome + (so.Sistema64 ? " · 64 bits" : " · 32 bits");
}

// ---------------------------------------------------------------- executables

TPlataforma TPlataformaAtualizacao::DoExe(const std::string& AArquivo) {
  if (!TArquivos::ExisteArquivo(AArquivo)) return TPlataforma::plDesconhecida;
  const auto inicio = TArquivos::LerInicio(AArquivo, 4096);
  if (!inicio) return TPlataforma::plDesconhecida;
  return PlataformaDoCabecalho(inicio.Valor());
}

std::string TPlataformaAtualizacao::UrlDaPlataforma(const std::string& AUrlPadrao, TPlataforma APlataforma) {
  if (APlataforma != TPlataforma::plX86) return AUrlPadrao;
  const auto interrogacao = AUrlPadrao.find('?');
  const std::string base = AUrlPadrao.substr(0, interrogacao);
  const std::string consulta = interrogacao == std::string::npos ? std::string() : AUrlPadrao.substr(interrogacao);
  if (!TTexto::TerminaSemCaixa(base, ".zip")) return {};
  return base.substr(0, base.size() - 4) + "32" + base.substr(base.size() - 4) + consulta;
}

std::vector<std::string> TPlataformaAtualizacao::NomesDoExe(const TArquivoInfo& AArquivo) {
  std::vector<std::string> nomes{std::filesystem::path(AArquivo.Filename()).filename().string()};
  if (AArquivo.Programa()) nomes.push_back(TTexto::Aparar(AArquivo.Programa()->Nomeexe()));
  return nomes;
}
