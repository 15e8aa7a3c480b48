#pragma once
#include <string>
#include <vector>

#include "plataforma/Bytes.h"

enum class TPlataforma { plDesconhecida = 0, plX86 = 1, plX64 = 2 };

// Decides which package a workstation must receive and reads the platform of local and
// remote executables. Stateless: class-level operations only.
class TPlataformaAtualizacao {
public:
  TPlataformaAtualizacao() = delete;

  // Platform from the first bytes of an executable (MZ stub, PE signature, machine field).
  static TPlataforma PlataformaDoCabecalho(const TBytes& ACabecalho);

  // True when AEntrada equals one of the non-empty names, ignoring ASCII letter case.
  static bool NomeConfere(const std::string& AEntrada, const std::vector<std::string>& ANomes);

  // "32 bits", "64 bits" or "plataforma desconhecida".
  static std::string Descricao(TPlataforma APlataforma);
};
