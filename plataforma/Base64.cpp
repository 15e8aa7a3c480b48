/*
 * Converts bytes to standard Base64 text with "=" padding and back. Encoding handles whole 3-byte
 * groups, then pads a trailing 1 or 2 bytes. Decoding first drops whitespace, then requires whole
 * 4-character groups, allowing padding only at the end of the last group.
 */
#include "plataforma/Base64.h"

namespace {

constexpr char kAlfabeto[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Maps a character to its 6-bit value, the inverse of kAlfabeto; -1 marks a character outside the
// alphabet, including "=".
int Valor(char AC) {
  if (AC >= 'A' && AC <= 'Z') return AC - 'A';
  if (AC >= 'a' && AC <= 'z') return AC - 'a' + 26;
  if (AC >= '0' && AC <= '9') return AC - '0' + 52;
  if (AC == '+') return 62;
  if (AC == '/') return 63;
  return -1;
}

}  // namespace

std::string TBase64::Codificar(const TBytes& ADados) {
  std::string s;
  s.reserve((ADados.size() + 2) / 3 * 4);
  std::size_t i = 0;
  for (; i + 3 <= ADados.size(); i += 3) {
    // Packs three bytes into 24 bits, which the loop splits into four 6-bit indexes from the top.
    const std::uint32_t v = ADados[i] << 16 | ADados[i + 1] << 8 | ADados[i + 2];
    for (int k = 18; k >= 0; k -= 6) s += kAlfabeto[(v >> k) & 63];
  }
  // The remainder is 0, 1 or 2 bytes. For example, "Ma" (0x4D 0x61) gives v = 0x4D6100 and indexes
  // 19, 22, 4, so the output is "TWE=".
  const std::size_t resto = ADados.size() - i;
  if (resto > 0) {
    std::uint32_t v = ADados[i] << 16;
    if (resto == 2) v |= ADados[i + 1] << 8;
    s += kAlfabeto[(v >> 18) & 63];
    s += kAlfabeto[(v >> 12) & 63];
    s += resto == 2 ? kAlfabeto[(v >> 6) & 63] : '=';
    s += '=';
  }
  return s;
}

std::optional<TBytes> TBase64::Decodificar(const std::string& ATexto) {
  std::string limpo;
  limpo.reserve(ATexto.size());
  // Whitespace is dropped anywhere in the text, not only between groups, before the length check.
  for (char c : ATexto)
    if (c != '\r' && c != '\n' && c != ' ' && c != '\t') limpo += c;
  // Empty text passes this check and decodes to an empty, present byte vector.
  if (limpo.size() % 4 != 0) return std::nullopt;
  TBytes saida;
  saida.reserve(limpo.size() / 4 * 3);
  for (std::size_t i = 0; i < limpo.size(); i += 4) {
    const bool ultimo = i + 4 == limpo.size();
    int v[4];
    int preenchimento = 0;
    for (int k = 0; k < 4; ++k) {
      const char c = limpo[i + k];
      // "=" counts as padding only in the third or fourth place of the last group. Anywhere else
      // it goes to Valor, which rejects it.
      if (c == '=' && ultimo && k >= 2) {
        v[k] = 0;
        ++preenchimento;
      } else {
        if (preenchimento > 0) return std::nullopt;  // data after padding
        v[k] = Valor(c);
        if (v[k] < 0) return std::nullopt;
      }
    }
    const std::uint32_t n = v[0] << 18 | v[1] << 12 | v[2] << 6 | v[3];
    saida.push_back(std::uint8_t(n >> 16));
    // One "=" drops the last byte and two drop the last two, so "TWE=" yields 2 bytes.
    if (preenchimento < 2) saida.push_back(std::uint8_t(n >> 8));
    if (preenchimento < 1) saida.push_back(std::uint8_t(n));
  }
  return saida;
}
