/*
 * Reads an executable's version strings on demand and caches them. GetValue loads the version
 * block, picks the string table of the block's first translation, and the named getters cache each
 * answer through Cacheado. Versao turns the file-version text into the integer that the update
 * check compares with the published record. The free functions filter candidate files into the
 * run's list of family programs.
 */
#include "atualizacao/ArquivosInfo.h"

#include <cstdio>

#include "atualizacao/DTO.Programa.h"
#include "plataforma/Arquivos.h"
#include "plataforma/CaminhoUtf8.h"
#include "plataforma/Texto.h"
#include "plataforma/VersaoPE.h"

TArquivoInfo::TArquivoInfo(const std::string& AFilename) : FFilename(AFilename) {}

std::string TArquivoInfo::GetValue(const std::string& AKeyName) const {
  // A file without version information leaves the size at 0, so it is asked again next
  // time; a block once read stays.
  if (FInfoSize == 0) {
    FInfo = TVersaoPE::LerBloco(CaminhoDeUtf8(FFilename));
    FInfoSize = std::uint32_t(FInfo.size());
  }
  if (FInfoSize == 0) return {};
  // The key is built once. When the block lists no translation it stays empty, and each lookup
  // then uses only a backslash and the name.
  if (FKey.empty()) {
    const auto traducoes = TVersaoPE::Traducoes(FInfo);
    if (!traducoes.empty()) {
      char chave[32];
      // The low 16 bits come first and the high 16 bits second, four hex digits each: a
      // translation of 0x00020001 gives \StringFileInfo\00010002.
      std::snprintf(chave, sizeof chave, "\\StringFileInfo\\%04x%04x", unsigned(traducoes.front() & 0xFFFF),
                    unsigned(traducoes.front() >> 16));
      FKey = chave;
    }
  }
  return TVersaoPE::Texto(FInfo, FKey + "\\" + AKeyName).value_or(std::string());
}

std::string TArquivoInfo::Cacheado(std::string& ACache, const char* AChave) const {
  // An empty answer is not remembered, so a string the file lacks is looked up again on every
  // call.
  if (ACache.empty()) ACache = GetValue(AChave);
  return ACache;
}

std::string TArquivoInfo::CompanyName() const { return Cacheado(FCompanyName, "CompanyName"); }
std::string TArquivoInfo::Description() const { return Cacheado(FDescription, "FileDescription"); }
std::string TArquivoInfo::FileVersion() const { return Cacheado(FVersao, "FileVersion"); }
std::string TArquivoInfo::InternalName() const { return Cacheado(FInternalName, "InternalName"); }
std::string TArquivoInfo::LegalCopyright() const { return Cacheado(FLegalCopyright, "LegalCopyright"); }
std::string TArquivoInfo::LegalTrademarks() const { return Cacheado(FLegalTrademarks, "LegalTrademarks"); }
std::string TArquivoInfo::OriginalFilename() const { return Cacheado(FOriginalFilename, "OriginalFilename"); }
std::string TArquivoInfo::ProductVersion() const { return Cacheado(FProductVersion, "ProductVersion"); }
std::string TArquivoInfo::Comments() const { return Cacheado(FComments, "Comments"); }
std::string TArquivoInfo::GetOriginalProductName() const { return Cacheado(FProductName, "ProductName"); }

std::string TArquivoInfo::ProductName() const {
  const std::string bruto = GetOriginalProductName();
  // Two stored names of one product become a single name, and both the family test and the
  // duplicate check see that mapped name.
  if (bruto == "Orbanta Escritorio") return "OrbantaEscritorio";
  if (bruto == "OrbantaCupom" || bruto == "OrbantaCUPOM") return "OrbantaFrente";
  return bruto;
}

int TArquivoInfo::Versao() const {
  const std::string texto = FileVersion();
  const std::string numero = texto.substr(0, texto.find('.'));
  // Only a plain decimal integer counts (an optional sign, then digits, within 32 bits).
  std::size_t i = (!numero.empty() && (numero[0] == '-' || numero[0] == '+')) ? 1 : 0;
  if (i == numero.size()) return 0;
  const bool negativo = numero[0] == '-';
  const long long limite = negativo ? 0x80000000LL : 0x7FFFFFFFLL;
  long long v = 0;
  for (; i < numero.size(); ++i) {
    if (numero[i] < '0' || numero[i] > '9') return 0;
    v = v * 10 + (numero[i] - '0');
    // The limit is checked after each digit, so v cannot overflow: "3000000000" returns 0 as soon
    // as it passes the limit.
    if (v > limite) return 0;
  }
  return int(negativo ? -v : v);
}

// Without a published record this is false; an unreadable installed version counts as 0, which is
// older than any positive published one.
bool TArquivoInfo::PossuiAtualizacao() const { return FPrograma && Versao() < FPrograma->Versao(); }

namespace {

// The extension with its dot, after the last separator ("" when the name has no dot).
std::string Extensao(const std::string& ACaminho) {
  const auto barra = ACaminho.find_last_of("/\\");
  const auto ponto = ACaminho.rfind('.');
  // A dot before the last separator belongs to a folder, so "C:\x.y\prog" has no extension.
  if (ponto == std::string::npos || (barra != std::string::npos && ponto < barra)) return {};
  return ACaminho.substr(ponto);
}

}  // namespace

bool EhDaFamilia(const TArquivoInfo& AArquivo) {
  return TTexto::MaiusculasAscii(AArquivo.CompanyName()).find("VARDEON") != std::string::npos ||
         TTexto::ComecaCom(TTexto::MaiusculasAscii(AArquivo.ProductName()), "ORBANTA");
}

void AdicionarArquivoDaFamilia(TListaArquivos* ALista, const std::string& AArquivo, bool AUnico) {
  if (!ALista) return;
  // The name, existence and extension checks come first, so the version block is read only for
  // existing .exe files.
  if (TTexto::Aparar(AArquivo).empty() || !TArquivos::ExisteArquivo(CaminhoDeUtf8(AArquivo))) return;
  if (TTexto::MaiusculasAscii(Extensao(AArquivo)) != ".EXE") return;
  auto info = std::make_unique<TArquivoInfo>(AArquivo);
  if (!EhDaFamilia(*info)) return;
  const std::string produto = TTexto::MaiusculasAscii(info->ProductName());
  // Names are compared after normalising and uppercasing, so both editions of a product match; the
  // later file is dropped and its info freed.
  if (AUnico)
    for (const auto& outro : *ALista)
      if (TTexto::MaiusculasAscii(outro->ProductName()) == produto) return;
  ALista->push_back(std::move(info));
}
