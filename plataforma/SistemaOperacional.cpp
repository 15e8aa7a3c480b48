/*
 * Text-only helpers that both systems' Info use: a display name from os-release text, and a 64-bit
 * test on a machine name.
 */
#include <sstream>

#include "plataforma/SistemaOperacional.h"

namespace {

// One os-release value: the text after "=", without its shell quotes and escapes.
std::string ValorOsRelease(std::string AV) {
  // Only a value quoted at both ends by the same mark is unquoted. Inside double quotes a
  // backslash keeps the next character, so "a\"b" gives a"b, while single-quoted text stays as
  // written.
  if (AV.size() >= 2 && (AV.front() == '"' || AV.front() == '\'') && AV.back() == AV.front()) {
    const char aspa = AV.front();
    AV = AV.substr(1, AV.size() - 2);
    if (aspa == '"') {
      std::string s;
      for (std::size_t i = 0; i < AV.size(); ++i) {
        if (AV[i] == '\\' && i + 1 < AV.size()) ++i;
        s += AV[i];
      }
      AV = s;
    }
  }
  return AV;
}

}  // namespace

std::string TSistemaOperacional::NomeDoOsRelease(const std::string& ATexto) {
  std::string bonito, nome, versao;
  std::istringstream linhas(ATexto);
  for (std::string linha; std::getline(linhas, linha);) {
    const auto igual = linha.find('=');
    if (linha.empty() || linha[0] == '#' || igual == std::string::npos) continue;
    const std::string chave = linha.substr(0, igual);
    const std::string valor = ValorOsRelease(linha.substr(igual + 1));
    if (chave == "PRETTY_NAME")
      bonito = valor;
    else if (chave == "NAME")
      nome = valor;
    else if (chave == "VERSION_ID")
      versao = valor;
  }
  if (!bonito.empty()) return bonito;
  if (!nome.empty() && !versao.empty()) return nome + " " + versao;
  return nome;
}

bool TSistemaOperacional::Maquina64(const std::string& AMaquina) {
  // x86_64, aarch64 and ppc64le match by their "64"; s390x is 64-bit but has none.
  return AMaquina.find("64") != std::string::npos || AMaquina == "s390x";
}
