#pragma once
#include "plataforma/Arquivos.h"
#include "plataforma/Bytes.h"

// Version information of a native (ELF) executable. The updater carries the same version
// block as a Windows program (VS_VERSIONINFO), stored whole in a section of its own, so the
// version reader and everything above it treat both kinds of file alike.
class TVersaoElf {
public:
  TVersaoElf() = delete;

  // Name of the section that holds the block.
  static constexpr const char* kSecao = ".orbanta.versao";

  // The block stored in that section of a little-endian ELF file (32 or 64 bits); empty
  // when the file is not such a file, has no such section or the section is malformed.
  static TBytes LerBloco(const TArquivoLeitura& AArquivo);
};
