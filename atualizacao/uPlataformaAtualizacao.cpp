/*
 * Decides which package an installation should take, and checks a package's executable before it
 * is installed. Platforms are read from the PE header of a file on disk, or of the executable
 * inside a remote zip. Resolver combines them with the workstation's platform and the published
 * version into a TPacoteAtualizacao. ConferirPacote and ConferirExecutavel later enforce that
 * package's Plataforma and SoPlataforma. ConferirPacote extracts the executable into a temporary
 * folder, checks it and then deletes it.
 */
#include "atualizacao/uPlataformaAtualizacao.h"

#include <cstdint>

#include "atualizacao/ArquivosInfo.h"
#include "atualizacao/DTO.Programa.h"
#include "atualizacao/uZipRemoto.h"
#include "plataforma/Ambiente.h"
#include "plataforma/Arquivos.h"
#include "plataforma/CaminhoUtf8.h"
#include "plataforma/LeitorZip.h"
#include "plataforma/SistemaOperacional.h"
#include "plataforma/Texto.h"

namespace {

// Little-endian read; the caller must keep APos + 3 inside the buffer.
std::uint32_t LerU32(const TBytes& AB, std::size_t APos) {
  return std::uint32_t(AB[APos]) | std::uint32_t(AB[APos + 1]) << 8 | std::uint32_t(AB[APos + 2]) << 16 |
         std::uint32_t(AB[APos + 3]) << 24;
}

std::uint16_t LerU16(const TBytes& AB, std::size_t APos) { return std::uint16_t(AB[APos] | AB[APos + 1] << 8); }

}  // namespace

// ---------------------------------------------------------------- headers and names

TPlataforma TPlataformaAtualizacao::PlataformaDoCabecalho(const TBytes& ACabecalho) {
  // 64 bytes cover the DOS header, whose field at offset 60 holds the PE header's offset.
  if (ACabecalho.size() < 64 || ACabecalho[0] != 'M' || ACabecalho[1] != 'Z') return TPlataforma::plDesconhecida;
  const std::uint64_t pe = LerU32(ACabecalho, 60);
  // The 4-byte signature and the 2-byte machine field after it must lie inside the bytes read; the
  // offset is widened to 64 bits, so the sum cannot wrap.
  if (pe + 6 > ACabecalho.size()) return TPlataforma::plDesconhecida;
  // Read little endian, 0x4550 is the "PE\0\0" signature.
  if (LerU32(ACabecalho, pe) != 0x4550) return TPlataforma::plDesconhecida;
  // In the machine field, 0x014C is i386 and 0x8664 is x86-64; any other machine counts as
  // unknown.
  switch (LerU16(ACabecalho, pe + 4)) {
    case 0x014C:
      return TPlataforma::plX86;
    case 0x8664:
      return TPlataforma::plX64;
    default:
      return TPlataforma::plDesconhecida;
  }
}

bool TPlataformaAtualizacao::NomeConfere(const std::string& AEntrada, const std::vector<std::string>& ANomes) {
  // The whole name is compared, ignoring case; empty names are skipped, so an empty Nomeexe
  // matches nothing.
  for (const auto& nome : ANomes)
    if (!nome.empty() && TTexto::IguaisSemCaixa(AEntrada, nome)) return true;
  return false;
}

std::string TPlataformaAtualizacao::Descricao(TPlataforma APlataforma) {
  switch (APlataforma) {
    case TPlataforma::plX86:
      return "32 bits";
    case TPlataforma::plX64:
      return "64 bits";
    default:
      return "plataforma desconhecida";
  }
}

// ---------------------------------------------------------------- workstation

TPlataforma TPlataformaAtualizacao::DaEstacao() { return DaEstacao(TSistemaOperacional::Info()); }

TPlataforma TPlataformaAtualizacao::DaEstacao(const TInfoSistema& ASistema) {
  // A 64-bit Windows 7 receives 32-bit packages.
  return ASistema.Sistema64 && ASistema.Windows8OuPosterior ? TPlataforma::plX64 : TPlataforma::plX86;
}

std::string TPlataformaAtualizacao::DescricaoDoWindows(unsigned AMaior, unsigned AMenor, unsigned ABuild,
                                                       bool A64Bits) {
  std::string nome = "Windows";
  // Builds from 22000 on report major version 10 but are Windows 11: build 19045 on 64 bits gives
  // "Windows 10 · 64 bits". Any version not listed keeps the plain "Windows".
  if (AMaior == 6 && AMenor == 1)
    nome = "Windows 7";
  else if (AMaior == 6 && AMenor == 2)
    nome = "Windows 8";
  else if (AMaior == 6 && AMenor == 3)
    nome = "Windows 8.1";
  else if (AMaior == 10)
    nome = ABuild > 21999 ? "Windows 11" : "Windows 10";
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
  const std::filesystem::path arquivo = CaminhoDeUtf8(AArquivo);
  if (!TArquivos::ExisteArquivo(arquivo)) return TPlataforma::plDesconhecida;
  // Only the first 4096 bytes are read, so a file whose PE header lies beyond them counts as
  // unknown.
  const auto inicio = TArquivos::LerInicio(arquivo, 4096);
  if (!inicio) return TPlataforma::plDesconhecida;
  return PlataformaDoCabecalho(inicio.Valor());
}

std::string TPlataformaAtualizacao::UrlDaPlataforma(const std::string& AUrlPadrao, TPlataforma APlataforma) {
  // Only a 32-bit address is derived: "…/app.zip?v=2" becomes "…/app32.zip?v=2", with the query
  // kept after the inserted "32". A path that does not end in .zip, in any case, gives an empty
  // string.
  if (APlataforma != TPlataforma::plX86) return AUrlPadrao;
  const auto interrogacao = AUrlPadrao.find('?');
  const std::string base = AUrlPadrao.substr(0, interrogacao);
  const std::string consulta = interrogacao == std::string::npos ? std::string() : AUrlPadrao.substr(interrogacao);
  if (!TTexto::TerminaSemCaixa(base, ".zip")) return {};
  return base.substr(0, base.size() - 4) + "32" + base.substr(base.size() - 4) + consulta;
}

std::vector<std::string> TPlataformaAtualizacao::NomesDoExe(const TArquivoInfo& AArquivo) {
  // The installed file's own name comes first, then the program's Nomeexe trimmed; Nomeexe may be
  // empty, and NomeConfere then ignores it.
  std::vector<std::string> nomes{Utf8DoCaminho(CaminhoDeUtf8(AArquivo.Filename()).filename())};
  if (AArquivo.Programa()) nomes.push_back(TTexto::Aparar(AArquivo.Programa()->Nomeexe()));
  return nomes;
}

// ---------------------------------------------------------------- remote packages

bool TPlataformaAtualizacao::Existe(const std::string& AUrl) {
  // An exception from the client counts as absent, and so does a reported size of zero or less.
  try {
    TClienteHttp cliente(AUrl);
    return cliente.Tamanho(AUrl) > 0;
  } catch (...) {
    return false;
  }
}

TPlataforma TPlataformaAtualizacao::DoExeNoZipRemoto(const std::string& AUrl,
                                                     const std::vector<std::string>& ANomesExe) {
  // A failure to fetch or read the remote header yields unknown, which Resolver treats as not
  // 64-bit.
  try {
    return PlataformaDoCabecalho(TZipRemoto::CabecalhoDoExe(AUrl, ANomesExe));
  } catch (...) {
    return TPlataforma::plDesconhecida;
  }
}

TPacoteAtualizacao TPlataformaAtualizacao::Resolver(const TArquivoInfo& AArquivo, bool AVersaoNova) {
  return Resolver(AArquivo, AVersaoNova, DaEstacao());
}

TPacoteAtualizacao TPlataformaAtualizacao::Resolver(const TArquivoInfo& AArquivo, bool AVersaoNova,
                                                    TPlataforma AEstacao) {
  // Nothing to install, for the workstation's platform.
  TPacoteAtualizacao pacote;
  pacote.Plataforma = AEstacao;

  // The published package's address.
  const auto& programa = AArquivo.Programa();
  if (!programa) return pacote;
  const std::string padrao = TTexto::Aparar(programa->Url());
  if (padrao.empty()) return pacote;

  // A platform mismatch alone is a reason to install, unless the installed build is
  // newer than the published one.
  const TPlataforma instalada = DoExe(AArquivo.Filename());
  // Divergence needs a known installed platform. For example, a 32-bit build on a 64-bit
  // workstation is replaced when version 5 is installed and 5 is published, but not when 6 is
  // installed.
  const bool divergente =
      instalada != TPlataforma::plDesconhecida && instalada != AEstacao && programa->Versao() >= AArquivo.Versao();
  // A returned package with an empty Url means there is nothing to install.
  if (!AVersaoNova && !divergente) return pacote;

  // Without a newer version only the platform changes.
  pacote.SoPlataforma = !AVersaoNova;

  // 64-bit workstation: the default package, which for a platform change alone must
  // really hold a 64-bit executable.
  if (AEstacao == TPlataforma::plX64) {
    // For a new version, the default address is taken without looking inside the package. For a
    // platform change alone, the remote executable must prove to be 64-bit; otherwise Url stays
    // empty.
    if (!pacote.SoPlataforma || DoExeNoZipRemoto(padrao, NomesDoExe(AArquivo)) == TPlataforma::plX64)
      pacote.Url = padrao;
    return pacote;
  }

  // 32-bit workstation: the 32-bit package when published; failing that the default
  // one, unless that is known to be 64-bit.
  const std::string url32 = UrlDaPlataforma(padrao, TPlataforma::plX86);
  // When the 32-bit package is absent, a default package known to be 64-bit is refused, with a
  // Motivo naming the missing file. A default package of unknown or 32-bit platform is taken
  // instead.
  if (!url32.empty() && Existe(url32)) {
    pacote.Url = url32;
  } else if (DoExeNoZipRemoto(padrao, NomesDoExe(AArquivo)) == TPlataforma::plX64) {
    const auto barra = url32.rfind('/');
    pacote.Motivo = "falta publicar o " + (barra == std::string::npos ? url32 : url32.substr(barra + 1));
  } else {
    pacote.Url = padrao;
  }
  return pacote;
}

// ---------------------------------------------------------------- package verification

namespace {

// The entry's name is used as a file name in the extraction folder; it must be one plain
// name, since the accepted names partly come from the version service.
bool NomeSimples(const std::string& ANome) {
  return !ANome.empty() && ANome != "." && ANome != ".." && ANome.find_first_of("/\\") == std::string::npos;
}

// Deletes the extracted executable on every way out of the verification.
class TExtraido {
public:
  explicit TExtraido(std::string AC) : FCaminho(std::move(AC)) {}
  // Runs even when the verification returns early; an empty path, left by a failed extraction,
  // deletes nothing.
  ~TExtraido() {
    if (!FCaminho.empty()) (void)TArquivos::Excluir(CaminhoDeUtf8(FCaminho));
  }
  TExtraido(const TExtraido&) = delete;
  TExtraido& operator=(const TExtraido&) = delete;
  const std::string& Caminho() const { return FCaminho; }

private:
  std::string FCaminho;
};

}  // namespace

std::string TPlataformaAtualizacao::PastaDeExtracao() {
  // One fixed folder under the system's temporary folder, reused by each extraction.
  return Utf8DoCaminho(TAmbiente::PastaTemporaria() / "OrbantaAtualizacao");
}

std::string TPlataformaAtualizacao::ExtrairExeDoPacote(const std::string& AZip,
                                                       const std::vector<std::string>& ANomesExe) {
  try {
    auto zip = TLeitorZip::Abrir(CaminhoDeUtf8(AZip));
    if (!zip) return {};
    const auto& entradas = zip->Entradas();
    for (std::size_t i = 0; i < entradas.size(); ++i) {
      // Entry names are compared whole with the accepted names, and the first match decides.
      if (!NomeConfere(entradas[i], ANomesExe)) continue;
      // A matching entry that is not a plain name ends the search with nothing; later entries are
      // not tried.
      if (!NomeSimples(entradas[i])) return {};
      const std::filesystem::path pasta = CaminhoDeUtf8(PastaDeExtracao());
      // If preparing the folder fails, nothing is extracted.
      if (!TArquivos::PrepararPastaPropria(pasta)) return {};
      const std::filesystem::path destino = pasta / CaminhoDeUtf8(entradas[i]);
      if (!zip->ExtrairEntrada(i, destino)) return {};
      return Utf8DoCaminho(destino);
    }
  } catch (...) {
  }
  // Reached when no entry matched or after any exception: the empty path, which ConferirPacote
  // reports as a package without the executable.
  return {};
}

int TPlataformaAtualizacao::VersaoDoArquivo(const std::string& AArquivo) { return TArquivoInfo(AArquivo).Versao(); }

bool TPlataformaAtualizacao::ConferirPacote(const std::string& AZip, const TArquivoInfo& AArquivo,
                                            const TPacoteAtualizacao& APacote, std::string& AMotivo) {
  // The executable is taken out of the package (and deleted again when this returns); the
  // first check that fails gives the reason.
  AMotivo.clear();
  const TExtraido exe(ExtrairExeDoPacote(AZip, NomesDoExe(AArquivo)));
  if (exe.Caminho().empty()) {
    AMotivo = "o pacote baixado não traz o executável";
    return false;
  }
  return ConferirExecutavel(exe.Caminho(), AArquivo, APacote, AMotivo);
}

bool TPlataformaAtualizacao::ConferirExecutavel(const std::string& AExe, const TArquivoInfo& AArquivo,
                                                const TPacoteAtualizacao& APacote, std::string& AMotivo) {
  AMotivo.clear();
  // A Windows program at all.
  const TPlataforma plataforma = DoExe(AExe);
  const int versao = VersaoDoArquivo(AExe);
  if (plataforma == TPlataforma::plDesconhecida) {
    AMotivo = "o executável do pacote não é um programa do Windows válido";
    return false;
  }
  // A 32-bit workstation cannot run a 64-bit build.
  if (APacote.Plataforma == TPlataforma::plX86 && plataforma == TPlataforma::plX64) {
    AMotivo = "o pacote é de 64 bits e este Windows precisa do de 32 bits";
    return false;
  }
  // A change of platform alone must bring that platform.
  if (APacote.SoPlataforma && plataforma != APacote.Plataforma) {
    // With SoPlataforma, a 32-bit build is refused on a 64-bit workstation too, even though it
    // would run there.
    AMotivo = "o pacote não é de " + Descricao(APacote.Plataforma);
    return false;
  }
  // Never older than the version published.
  if (AArquivo.Programa() && versao < AArquivo.Programa()->Versao()) {
    // Without a Programa this check is skipped, and the executable is then judged by its platform
    // alone.
    AMotivo = "o pacote está na versão " + std::to_string(versao) + " e a publicada é a " +
              std::to_string(AArquivo.Programa()->Versao());
    return false;
  }
  return true;
}
