#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "atualizacao/DTO.Programa.h"
#include "atualizacao/uPlataformaAtualizacao.h"
#include "plataforma/Resultado.h"

class TArquivoInfo;

// Updating an executable by a delta instead of its package. The delta is chosen against the
// installed executable's bytes, applied into a file of our own name beside it
// ("orbanta-executavel-HASH.novo", HASH from the delta's address), and that file is checked
// as thoroughly as a package's executable before the run may move it into place. Any
// failure leaves no produced file behind and says why: the run then takes the package.
class TDeltaExecutavel {
public:
  TDeltaExecutavel() = delete;

  static constexpr const char* kPrefixoSaida = "orbanta-executavel-";
  static constexpr const char* kExtensaoSaida = ".novo";

  static constexpr const char* kMotivoSemAssinatura = "o delta não traz assinatura";
  static constexpr const char* kMotivoAssinaturaNaoConfere =
      "a assinatura do executável produzido pelo delta não confere";
  static constexpr const char* kMotivoSha256NaoConfere =
      "o executável produzido pelo delta não confere com o SHA-256 publicado";

  // The most a delta may produce from an installed executable of ATamanhoBase bytes: eight
  // times it and 1 MiB more. A record gives no size of its own; a program does not grow
  // eightfold between two versions, and a delta that claims to costs only the package.
  static std::uint64_t Limite(std::uint64_t ATamanhoBase);

  // The delta that applies to the installed executable: its De is the installed version,
  // its Sha256Base the SHA-256 of the executable's bytes on disk, and, with a key
  // configured, it carries a signature. None when the record offers none; AMotivo then says
  // why none of the offered ones fits (empty when none was offered). A delta only stands
  // for the record's own package: never for a change of platform alone, nor when the
  // workstation takes another platform's package.
  static std::optional<TDelta> Escolher(const TArquivoInfo& AArquivo, const TPacoteAtualizacao& APacote,
                                        bool AChaveConfigurada, std::string& AMotivo);

  // Applies the downloaded delta to the installed executable and writes the result beside
  // it; then checks the result's SHA-256 against the entry, its signature (Base64 public key
  // AChave) when a key is configured, and the package check's rules on the executable. The
  // produced file's path, or the reason it was refused (nothing then left in the folder).
  static TResultado<std::filesystem::path> Produzir(const TArquivoInfo& AArquivo, const TPacoteAtualizacao& APacote,
                                                    const TDelta& ADelta, const std::filesystem::path& ADeltaBaixado,
                                                    const std::optional<std::string>& AChave);

  // The produced file's name for a delta address, and whether a name is one of them.
  static std::string NomeDaSaida(const std::string& AUrl);
  static bool EhNomeDeSaida(const std::string& ANome);
  // Removes from APasta the produced files, and the temporary files they were written
  // under, that a run killed part-way left (other names are never touched; only regular
  // files go).
  static void Limpar(const std::filesystem::path& APasta);
};
