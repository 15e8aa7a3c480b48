/*
 * Byte-level text helpers. Case mapping and comparison touch only A–Z and a–z, so UTF-8 multi-byte
 * sequences pass unchanged. The UTF-16 and Windows-1252 conversions share one encoder,
 * AcrescentarUtf8.
 */
#include "plataforma/Texto.h"

namespace {

char Maiuscula(char AC) { return (AC >= 'a' && AC <= 'z') ? char(AC - 'a' + 'A') : AC; }
char Minuscula(char AC) { return (AC >= 'A' && AC <= 'Z') ? char(AC - 'A' + 'a') : AC; }

// Writes one code point as 1 to 4 bytes, chosen by its range: U+00E9 gives 0xC3 0xA9. Neither
// caller passes more than U+10FFFF.
void AcrescentarUtf8(std::string& AS, char32_t AC) {
  if (AC < 0x80) {
    AS += char(AC);
  } else if (AC < 0x800) {
    AS += char(0xC0 | (AC >> 6));
    AS += char(0x80 | (AC & 0x3F));
  } else if (AC < 0x10000) {
    AS += char(0xE0 | (AC >> 12));
    AS += char(0x80 | ((AC >> 6) & 0x3F));
    AS += char(0x80 | (AC & 0x3F));
  } else {
    AS += char(0xF0 | (AC >> 18));
    AS += char(0x80 | ((AC >> 12) & 0x3F));
    AS += char(0x80 | ((AC >> 6) & 0x3F));
    AS += char(0x80 | (AC & 0x3F));
  }
}

// Windows-1252 0x80..0x9F; 0 marks the five unassigned positions, kept as C1 controls.
constexpr char16_t kCp1252Alto[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                      0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                      0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

}  // namespace

std::string TTexto::MaiusculasAscii(std::string_view ATexto) {
  std::string s(ATexto);
  for (char& c : s) c = Maiuscula(c);
  return s;
}

std::string TTexto::MinusculasAscii(std::string_view ATexto) {
  std::string s(ATexto);
  for (char& c : s) c = Minuscula(c);
  return s;
}

char TTexto::MinusculaAscii(char ACaractere) { return Minuscula(ACaractere); }

bool TTexto::IguaisSemCaixa(std::string_view AA, std::string_view AB) {
  if (AA.size() != AB.size()) return false;
  for (std::size_t i = 0; i < AA.size(); ++i)
    if (Minuscula(AA[i]) != Minuscula(AB[i])) return false;
  return true;
}

bool TTexto::ComecaCom(std::string_view ATexto, std::string_view APrefixo) {
  // substr clamps to the text's length, so a prefix longer than the text just compares unequal.
  return ATexto.substr(0, APrefixo.size()) == APrefixo;
}

bool TTexto::TerminaSemCaixa(std::string_view ATexto, std::string_view ASufixo) {
  // The size test keeps the substr position from wrapping below zero.
  return ATexto.size() >= ASufixo.size() && IguaisSemCaixa(ATexto.substr(ATexto.size() - ASufixo.size()), ASufixo);
}

std::string TTexto::Aparar(std::string_view ATexto) {
  std::size_t i = 0, f = ATexto.size();
  while (i < f && static_cast<unsigned char>(ATexto[i]) <= ' ') ++i;
  while (f > i && static_cast<unsigned char>(ATexto[f - 1]) <= ' ') --f;
  return std::string(ATexto.substr(i, f - i));
}

std::string TTexto::Utf16ParaUtf8(std::u16string_view ATexto) {
  std::string s;
  s.reserve(ATexto.size());
  for (std::size_t i = 0; i < ATexto.size(); ++i) {
    char32_t c = ATexto[i];
    // A high surrogate followed by a low one combine: D83D DE00 gives 0x10000 + (0x3D << 10) +
    // 0x200 = U+1F600.
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < ATexto.size() && ATexto[i + 1] >= 0xDC00 && ATexto[i + 1] <= 0xDFFF) {
      c = 0x10000 + ((c - 0xD800) << 10) + (ATexto[i + 1] - 0xDC00);
      ++i;
    } else if (c >= 0xD800 && c <= 0xDFFF) {
      c = 0xFFFD;
    }
    AcrescentarUtf8(s, c);
  }
  return s;
}

bool TTexto::Utf8Valido(std::string_view ATexto) {
  std::size_t i = 0;
  while (i < ATexto.size()) {
    const unsigned char c = ATexto[i];
    int n;
    char32_t v;
    if (c < 0x80) {
      ++i;
      continue;
    }
    // The lead byte gives how many continuation bytes follow and its payload bits; a stray
    // continuation byte, or 0xF8 and above, fails.
    if ((c & 0xE0) == 0xC0)
      n = 1, v = c & 0x1F;
    else if ((c & 0xF0) == 0xE0)
      n = 2, v = c & 0x0F;
    else if ((c & 0xF8) == 0xF0)
      n = 3, v = c & 0x07;
    else
      return false;
    // All n continuation bytes must lie inside the text, so a lead byte that is last in the text
    // fails.
    if (i + n >= ATexto.size()) return false;
    for (int k = 1; k <= n; ++k) {
      const unsigned char d = ATexto[i + k];
      if ((d & 0xC0) != 0x80) return false;
      v = (v << 6) | (d & 0x3F);
    }
    // Overlong forms, surrogates and values past U+10FFFF are not UTF-8.
    if ((n == 1 && v < 0x80) || (n == 2 && v < 0x800) || (n == 3 && v < 0x10000) || v > 0x10FFFF ||
        (v >= 0xD800 && v <= 0xDFFF))
      return false;
    i += n + 1;
  }
  return true;
}

std::string TTexto::Windows1252ParaUtf8(std::string_view ATexto) {
  std::string s;
  s.reserve(ATexto.size());
  for (unsigned char c : ATexto) {
    char32_t u = c;
    // Only 0x80–0x9F differ from Latin-1; every other byte is already its code point, and the zero
    // slots keep the byte as a C1 control.
    if (c >= 0x80 && c <= 0x9F && kCp1252Alto[c - 0x80]) u = kCp1252Alto[c - 0x80];
    AcrescentarUtf8(s, u);
  }
  return s;
}
