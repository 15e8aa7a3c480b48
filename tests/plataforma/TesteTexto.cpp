/*
 * Checks the text helpers. They fold case for ASCII only, compare and trim text, convert UTF-16
 * and Windows-1252 to UTF-8, and reject malformed UTF-8 sequences.
 */
#include <gtest/gtest.h>

#include "plataforma/Texto.h"

TEST(Texto, CaixaAsciiEAparar) {
  EXPECT_EQ(TTexto::MaiusculasAscii("Orbanta é ção"), "ORBANTA é çãO");
  EXPECT_TRUE(TTexto::IguaisSemCaixa("Caixa.EXE", "caixa.exe"));
  EXPECT_FALSE(TTexto::IguaisSemCaixa("É", "é"));
  EXPECT_TRUE(TTexto::TerminaSemCaixa("a.ZiP", ".zip"));
  EXPECT_FALSE(TTexto::TerminaSemCaixa("zip", ".zip"));
  // Control bytes such as tab, CR, 0x01 and 0x1F are trimmed from both ends along with spaces,
  // while the inner space stays.
  EXPECT_EQ(TTexto::Aparar(" \t\r\n\x01 a b \x1F\n"), "a b");
  EXPECT_EQ(TTexto::Aparar("\n\t"), "");
  // One character at a time: only A-Z fold; the bytes of a UTF-8 sequence pass unchanged.
  const std::string todos = [] {
    std::string s;
    for (int c = 0; c < 256; ++c) s += char(c);
    return s;
  }();
  // For all 256 byte values, the single-character fold must match the first byte of the string
  // fold, high bytes included.
  for (char c : todos) EXPECT_EQ(TTexto::MinusculaAscii(c), TTexto::MinusculasAscii(std::string(1, c))[0]) << int(c);
  EXPECT_EQ(TTexto::MinusculaAscii('Q'), 'q');
  EXPECT_EQ(TTexto::MinusculaAscii('\xC3'), '\xC3');
}

TEST(Texto, ConversoesDeCodificacao) {
  EXPECT_EQ(TTexto::Utf16ParaUtf8(u"é ✓ 𝄞"), "é ✓ 𝄞");
  // A lone surrogate 0xD800 becomes U+FFFD (EF BF BD), and the following character still converts.
  EXPECT_EQ(TTexto::Utf16ParaUtf8(std::u16string(1, char16_t(0xD800)) + u"a"),
            "\xEF\xBF\xBD"
            "a");
  EXPECT_EQ(TTexto::Windows1252ParaUtf8("\xE9\x80\x93\x81"), "é€“\xC2\x81");
  EXPECT_TRUE(TTexto::Utf8Valido("é ✓ 𝄞 ascii"));
  for (const char* ruim : {"\xE9", "\xC3", "\xC0\x80", "\xED\xA0\x80", "\xF4\x90\x80\x80", "\xE2\x9C"})
    EXPECT_FALSE(TTexto::Utf8Valido(ruim)) << ruim;
}
