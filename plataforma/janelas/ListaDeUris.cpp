/*
 * Turns a text/uri-list into local file paths. The list is split into lines, and each line that is
 * not a comment goes through CaminhoDoUri, which checks the scheme and the host, and then through
 * Decodificar, which undoes percent escapes. A line that fails any step is dropped, so one bad
 * entry leaves the others in the result.
 */
#include "plataforma/janelas/ListaDeUris.h"

#include <optional>

#include "plataforma/Texto.h"

namespace {

int ValorHex(char AC) {
  if (AC >= '0' && AC <= '9') return AC - '0';
  if (AC >= 'a' && AC <= 'f') return AC - 'a' + 10;
  if (AC >= 'A' && AC <= 'F') return AC - 'A' + 10;
  return -1;
}

std::optional<std::string> Decodificar(std::string_view AS) {
  std::string r;
  r.reserve(AS.size());
  for (std::size_t i = 0; i < AS.size(); ++i) {
    if (AS[i] != '%') {
      r += AS[i];
      continue;
    }
    const int alto = i + 1 < AS.size() ? ValorHex(AS[i + 1]) : -1;
    const int baixo = i + 2 < AS.size() ? ValorHex(AS[i + 2]) : -1;
    if (alto < 0 || baixo < 0) return std::nullopt;
    // Example: "%2F" gives 2 × 16 + 15 = 47, the byte '/'. The two digits are then skipped by i +=
    // 2.
    r += char(alto * 16 + baixo);
    i += 2;
  }
  // No file system name holds a null: such an entry is not a file.
  if (r.find('\0') != std::string::npos) return std::nullopt;
  return r;
}

// The path of a "file:" URI: "file:///p", "file://localhost/p" or the short "file:/p".
std::optional<std::string> CaminhoDoUri(std::string_view AUri) {
  constexpr std::string_view kEsquema = "file:";
  if (!TTexto::IguaisSemCaixa(AUri.substr(0, kEsquema.size()), kEsquema)) return std::nullopt;
  std::string_view resto = AUri.substr(kEsquema.size());
  if (resto.substr(0, 2) == "//") {
    resto.remove_prefix(2);
    const std::size_t barra = resto.find('/');
    if (barra == std::string_view::npos) return std::nullopt;
    const std::string_view maquina = resto.substr(0, barra);
    if (!maquina.empty() && maquina != "localhost") return std::nullopt;
    resto.remove_prefix(barra);
  }
  if (resto.empty() || resto[0] != '/') return std::nullopt;
  return Decodificar(resto);
}

}  // namespace

std::vector<std::string> ArquivosDaListaDeUris(std::string_view ALista) {
  std::vector<std::string> arquivos;
  while (!ALista.empty()) {
    std::size_t fim = ALista.find('\n');
    std::string_view linha = ALista.substr(0, fim);
    // With no newline left, fim is npos, so the last line is the whole rest and all of it is
    // consumed, ending the loop.
    ALista.remove_prefix(fim == std::string_view::npos ? ALista.size() : fim + 1);
    if (!linha.empty() && linha.back() == '\r') linha.remove_suffix(1);
    if (linha.empty() || linha[0] == '#') continue;
    if (auto caminho = CaminhoDoUri(linha)) arquivos.push_back(std::move(*caminho));
  }
  return arquivos;
}
