#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "plataforma/Bytes.h"

class TPrograma;

// One executable of the program family: its version strings (read on demand from the
// file's version resource and cached), the integer version the updater compares, and the
// run's state for it (the published record, whether the run is done with it).
class TArquivoInfo {
public:
  explicit TArquivoInfo(const std::string& AFilename);

  const std::string& Filename() const { return FFilename; }
  std::string CompanyName() const;
  std::string Description() const;
  // The number before the first "." of "FileVersion"; 0 when that is not a decimal integer.
  int Versao() const;
  std::string FileVersion() const;  // the "FileVersion" text itself
  std::string InternalName() const;
  std::string LegalCopyright() const;
  std::string LegalTrademarks() const;
  std::string OriginalFilename() const;
  // Normalised: the two editions that share a product answer with one name.
  std::string ProductName() const;
  std::string ProductVersion() const;
  std::string Comments() const;

  // One string of the version resource, of the block's first translation; empty when the
  // file has no version information or no such string.
  std::string GetValue(const std::string& AKeyName) const;
  // The product name exactly as stored.
  std::string GetOriginalProductName() const;

  // A record is published and its version is newer than the installed one.
  bool PossuiAtualizacao() const;

  // The published record is shared with whoever fetched it; the program only refers to it.
  const std::shared_ptr<TPrograma>& Programa() const { return FPrograma; }
  void SetPrograma(std::shared_ptr<TPrograma> AV) { FPrograma = std::move(AV); }
  bool Atualizado() const { return FAtualizado; }
  void SetAtualizado(bool AV) { FAtualizado = AV; }

private:
  std::string Cacheado(std::string& ACache, const char* AChave) const;

  mutable TBytes FInfo;
  mutable std::uint32_t FInfoSize = 0;
  std::string FFilename;
  mutable std::string FKey;
  mutable std::string FCompanyName, FDescription, FInternalName, FLegalCopyright, FLegalTrademarks, FOriginalFilename,
      FProductName, FProductVersion;
  mutable std::string FVersao;
  mutable std::string FComments;
  std::shared_ptr<TPrograma> FPrograma;
  bool FAtualizado = false;
};

// The run's owning list of programs, in discovery order.
using TListaArquivos = std::vector<std::unique_ptr<TArquivoInfo>>;

// Whether the version strings mark the file as one of the family's programs: the company
// word anywhere in the company name, or a product name that begins with the family word
// (ignoring ASCII letter case).
bool EhDaFamilia(const TArquivoInfo& AArquivo);

// The family filter: appends a TArquivoInfo for Arquivo to Lista when the file exists, is
// an ".exe" and its version strings mark it as one of the family's programs; with Unico, a
// second program of a product already in the list is rejected. Nothing is reported.
void AdicionarArquivoDaFamilia(TListaArquivos* ALista, const std::string& AArquivo, bool AUnico);
