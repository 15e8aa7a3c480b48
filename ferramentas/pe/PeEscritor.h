#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

// Writes small Windows executables (PE32 or PE32+) with a version resource, for tests,
// benchmarks and the sample folder. The program itself only returns 0.

// One string table of the version resource: its language and code page, and its strings
// (UTF-8 here, written as UTF-16).
struct TTabelaPE {
  std::uint16_t Idioma = 0x0416;    // Portuguese (Brazil)
  std::uint16_t CodePage = 0x04E4;  // 1252
  std::vector<std::pair<std::string, std::string>> Textos;
};

struct TDescricaoPE {
  bool Bits64 = true;
  std::uint16_t Maquina = 0;  // 0: x86 or x86-64 after Bits64
  bool ComVersao = true;      // false: no resource section at all
  std::vector<TTabelaPE> Tabelas;
  // Entries of VarFileInfo\Translation (language | code page << 16). Empty: one per table,
  // in table order. SemTraducao writes no VarFileInfo.
  std::vector<std::uint32_t> Traducoes;
  bool SemTraducao = false;
  // The code section is padded with zeros so the file has at least this size; the
  // padding is left as a hole in the file where the file system allows.
  std::uint64_t TamanhoMinimo = 0;

  // The usual strings of a family program in one Brazilian-Portuguese table.
  static TDescricaoPE Programa(const std::string& ACompanyName, const std::string& AProductName,
                               const std::string& AFileVersion, bool ABits64);
};

class TEscritorPE {
public:
  TEscritorPE() = delete;

  // The file's bytes (the padding of TamanhoMinimo included).
  static std::vector<std::uint8_t> Gerar(const TDescricaoPE& ADescricao);

  // Writes the file; the padding becomes a hole. False when the file could not be written.
  static bool Gravar(const std::filesystem::path& ACaminho, const TDescricaoPE& ADescricao);

  // The version block (VS_VERSIONINFO) alone, as Gerar stores it.
  static std::vector<std::uint8_t> BlocoDeVersao(const TDescricaoPE& ADescricao);
};
