#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "plataforma/Resultado.h"

// A ZIP archive opened for reading. Opening checks the archive's consistency (a local
// header that disagrees with the central directory makes it invalid).
//
// Extraction never writes outside the folder it is given: an entry whose path is absolute,
// carries a drive letter, has a ".." segment, or would land outside the folder through a
// link makes the extraction fail before anything is written. Every file is written under a
// temporary name beside its destination and renamed into place only after its data was
// read completely and the CRC matched, so a damaged archive never leaves a truncated file
// where the original was.
class TLeitorZip {
public:
  // A failure, with the reason, when the file is missing, unreadable or not a consistent ZIP.
  static TResultado<TLeitorZip> Abrir(const std::filesystem::path& AArquivo);
  TLeitorZip(TLeitorZip&&) noexcept;
  TLeitorZip& operator=(TLeitorZip&&) noexcept;
  ~TLeitorZip();

  TLeitorZip(const TLeitorZip&) = delete;
  TLeitorZip& operator=(const TLeitorZip&) = delete;

  // Entry names in directory order, exactly as stored (bytes of the archive, "/" or "\"
  // as written, folders ending in "/").
  const std::vector<std::string>& Entradas() const { return FEntradas; }

  // Uncompressed size of an entry; empty for an index out of range.
  std::optional<std::uint64_t> Tamanho(std::size_t AIndice) const;

  // Extracts entry AIndice to the file AArquivoDestino (its folder must exist). The file is
  // replaced only when the whole entry was read and verified.
  TStatus ExtrairEntrada(std::size_t AIndice, const std::filesystem::path& AArquivoDestino);

  // Extracts every entry into APasta (created when missing), with the folders stored in the
  // archive. All entry paths are checked before anything is written; all files are read
  // and verified under temporary names before the first one is renamed into place. The
  // entries APorUltimo names are renamed after all the others: a process killed among the
  // renames leaves those at their old contents.
  //
  // Names are matched as Windows matches them: an entry spelled differently (letter case)
  // from a file or folder already in APasta is written under the existing name. AGrafias
  // names more files (paths relative to APasta) to count as there: a file moved aside just
  // before the extraction, as an executable is to its backup, keeps its name. Two entries
  // for one file (names that differ only in case), or a file where another entry needs a
  // folder, make the archive unfit: nothing is written.
  TStatus ExtrairTudo(const std::filesystem::path& APasta,
                      const std::function<bool(const std::string&)>& APorUltimo = {},
                      const std::vector<std::string>& AGrafias = {});

  // Where an entry named ANomeEntrada belongs inside APasta ("\" counts as a separator);
  // empty when the name is empty or would leave the folder (absolute path, drive letter,
  // ".." segment). Only the name is judged: links on disk are checked at extraction.
  static std::optional<std::filesystem::path> DestinoSeguro(const std::filesystem::path& APasta,
                                                            const std::string& ANomeEntrada);

private:
  struct TImpl;
  // Where each entry goes, in entry order, spelled as APasta has it; a failure when an
  // entry would leave the folder or two entries would write one file.
  TStatus Destinos(const std::filesystem::path& APasta, const std::vector<std::string>& AGrafias,
                   std::vector<std::filesystem::path>& ADestinos) const;

  TLeitorZip(std::unique_ptr<TImpl> AImpl, std::vector<std::string> AEntradas);

  std::unique_ptr<TImpl> FImpl;
  std::vector<std::string> FEntradas;
};
