#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "plataforma/Arquivos.h"
#include "plataforma/Bytes.h"

// Reader of the version resource of Windows executables (PE32 and PE32+), without any
// Windows API. It reads the headers, walks the resource directory to RT_VERSION and reads
// the version block (VS_VERSIONINFO) alone: a few kilobytes whatever the file's size.
class TVersaoPE {
public:
  TVersaoPE() = delete;

  // The whole version block as stored in the file; empty when the file cannot be read, is
  // not a PE file or has no version resource.
  static TBytes LerBloco(const std::filesystem::path& AArquivo);
  static TBytes LerBloco(const TArquivoLeitura& AArquivo);

  // The value at a path of the block, in the manner of the Windows version query:
  // "\" is the fixed file information, "\VarFileInfo\Translation" the list of
  // translations, "\StringFileInfo\041604e4\CompanyName" one string. Names compare without
  // regard to ASCII letter case. Value returns the raw bytes; Texto decodes a string value
  // (UTF-16) up to its terminating zero.
  static std::optional<TBytes> Valor(const TBytes& ABloco, const std::string& ACaminho);
  static std::optional<std::string> Texto(const TBytes& ABloco, const std::string& ACaminho);

  // The entries of "\VarFileInfo\Translation": language in the low 16 bits, code page in
  // the high 16 bits, in stored order.
  static std::vector<std::uint32_t> Traducoes(const TBytes& ABloco);
};
