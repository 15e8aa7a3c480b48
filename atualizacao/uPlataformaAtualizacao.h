#pragma once
#include <string>
#include <vector>

#include "plataforma/Bytes.h"
#include "plataforma/SistemaOperacional.h"

class TArquivoInfo;

enum class TPlataforma { plDesconhecida = 0, plX86 = 1, plX64 = 2 };

// The package chosen for one program. A non-empty Motivo is a failure whatever Url holds;
// otherwise a non-empty Url is a package to install; both empty: nothing to do.
struct TPacoteAtualizacao {
  std::string Url;
  TPlataforma Plataforma = TPlataforma::plDesconhecida;  // always the workstation's
  bool SoPlataforma = false;                             // same version, only the executable's platform changes
  std::string Motivo;
};

// Decides which package a workstation must receive and reads the platform of local and
// remote executables. Stateless: class-level operations only.
class TPlataformaAtualizacao {
public:
  TPlataformaAtualizacao() = delete;

  // 64-bit on a 64-bit system that is recent enough for 64-bit packages, else 32-bit.
  static TPlataforma DaEstacao();
  // The same rule for a system described by its information.
  static TPlataforma DaEstacao(const TInfoSistema& ASistema);

  // The running system for people, with " · 64 bits" or " · 32 bits".
  static std::string DescricaoDoWindows();
  // The text for a Windows of these true version numbers.
  static std::string DescricaoDoWindows(unsigned AMaior, unsigned AMenor, unsigned ABuild, bool A64Bits);

  // Platform of a local executable, from its first 4096 bytes.
  static TPlataforma DoExe(const std::string& AArquivo);

  // The address of the package for a platform: the 32-bit package sits beside the default
  // one with "32" before ".zip"; empty when the default address does not end in ".zip".
  static std::string UrlDaPlataforma(const std::string& AUrlPadrao, TPlataforma APlataforma);

  // True when the address answers a size probe with a positive size. Never raises.
  static bool Existe(const std::string& AUrl);

  // Platform of the matching executable inside a remote ZIP, read through byte ranges.
  // Any error gives plDesconhecida.
  static TPlataforma DoExeNoZipRemoto(const std::string& AUrl, const std::vector<std::string>& ANomesExe);

  // Which package the program must receive on this workstation (never raises).
  static TPacoteAtualizacao Resolver(const TArquivoInfo& AArquivo, bool AVersaoNova);
  // The same for a workstation of the given platform.
  static TPacoteAtualizacao Resolver(const TArquivoInfo& AArquivo, bool AVersaoNova, TPlataforma AEstacao);

  // Whether a downloaded package may be installed: it holds the executable, a Windows
  // program the workstation can run (of the requested platform when only the platform
  // changes) and not older than the published version. Otherwise false with AMotivo set.
  static bool ConferirPacote(const std::string& AZip, const TArquivoInfo& AArquivo, const TPacoteAtualizacao& APacote,
                             std::string& AMotivo);

  // The checks of ConferirPacote that concern the executable itself, on one already out of
  // its package (or produced by a delta).
  static bool ConferirExecutavel(const std::string& AExe, const TArquivoInfo& AArquivo,
                                 const TPacoteAtualizacao& APacote, std::string& AMotivo);

  // Extracts the first entry (in directory order) named like the executable into the
  // temporary extraction folder; its full path, or empty.
  static std::string ExtrairExeDoPacote(const std::string& AZip, const std::vector<std::string>& ANomesExe);

  // The folder "OrbantaAtualizacao" in the user's temporary folder.
  static std::string PastaDeExtracao();

  // Versao of the file's version information.
  static int VersaoDoArquivo(const std::string& AArquivo);

  // The installed file's name, then the published record's Nomeexe (trimmed) if any.
  static std::vector<std::string> NomesDoExe(const TArquivoInfo& AArquivo);

  // Platform from the first bytes of an executable (MZ stub, PE signature, machine field).
  static TPlataforma PlataformaDoCabecalho(const TBytes& ACabecalho);

  // True when AEntrada equals one of the non-empty names, ignoring ASCII letter case.
  static bool NomeConfere(const std::string& AEntrada, const std::vector<std::string>& ANomes);

  // "32 bits", "64 bits" or "plataforma desconhecida".
  static std::string Descricao(TPlataforma APlataforma);
};
