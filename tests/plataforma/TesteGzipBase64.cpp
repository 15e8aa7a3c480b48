/*
 * Checks the Base64 codec against fixed vectors and malformed text, and the gzip compressor by
 * round trips over empty, small, highly repetitive and random data. Truncated input, a corrupted
 * checksum, and trailing bytes that are not a gzip member must all decode to std::nullopt rather
 * than to partial data, while two members back to back decode as one text.
 */
#include <gtest/gtest.h>

#include <random>

#include "plataforma/Base64.h"
#include "plataforma/Gzip.h"

namespace {

// Copies the string's characters byte for byte into TBytes, with no terminator added.
TBytes B(const std::string& AS) { return TBytes(AS.begin(), AS.end()); }

}  // namespace

TEST(Base64, VetoresDaNorma) {
  const std::pair<const char*, const char*> casos[] = {
      {"", ""},
      {"f", "Zg=="},
      {"fo", "Zm8="},
      {"foo", "Zm9v"},
      {"foob", "Zm9vYg=="},
      {"fooba", "Zm9vYmE="},
      {"foobar", "Zm9vYmFy"},
  };
  for (const auto& [claro, codificado] : casos) {
    EXPECT_EQ(TBase64::Codificar(B(claro)), codificado);
    EXPECT_EQ(TBase64::Decodificar(codificado), B(claro));
  }
  EXPECT_EQ(TBase64::Codificar(TBytes{0xFB, 0xFF}), "+/8=");
  EXPECT_EQ(TBase64::Decodificar("Zm9v\r\nYmFy"), B("foobar"));
}

TEST(Base64, TextoInvalido) {
  for (const char* ruim : {"Zm9", "Zm9v=", "Z===", "Zg==Zg==", "Zm-v", "Zg=a", "=Zg="})
    EXPECT_EQ(TBase64::Decodificar(ruim), std::nullopt) << ruim;
}

TEST(Gzip, IdaEVoltaEEntradasRuins) {
  std::mt19937 rng(7);
  TBytes aleatorio(300000);
  for (auto& b : aleatorio) b = std::uint8_t(rng());
  for (const TBytes& dados : {TBytes{}, B("{\"Versao\": 1}"), TBytes(1 << 20, 'a'), aleatorio}) {
    const TBytes gz = TGzip::Comprimir(dados);
    // A gzip member has at least a 10-byte header and an 8-byte trailer (CRC-32, then length), so
    // even empty input compresses to 18 bytes or more.
    ASSERT_GE(gz.size(), 18u);
    EXPECT_EQ(gz[0], 0x1F);
    EXPECT_EQ(gz[1], 0x8B);
    EXPECT_EQ(TGzip::Descomprimir(gz), dados);
    // Cut short, or with a damaged checksum: a failure, not a partial text.
    EXPECT_EQ(TGzip::Descomprimir(TBytes(gz.begin(), gz.end() - 4)), std::nullopt);
    TBytes crc = gz;
    // Index size-6 falls inside the CRC-32, which occupies the four bytes before the final
    // four-byte length.
    crc[crc.size() - 6] ^= 1;
    EXPECT_EQ(TGzip::Descomprimir(crc), std::nullopt);
  }
  EXPECT_EQ(TGzip::Descomprimir(TBytes{}), std::nullopt);
  EXPECT_EQ(TGzip::Descomprimir(B("{\"Versao\": 1}")), std::nullopt);
  // Two members one after the other make one text.
  TBytes dois = TGzip::Comprimir(B("ab"));
  const TBytes cd = TGzip::Comprimir(B("cd"));
  dois.insert(dois.end(), cd.begin(), cd.end());
  EXPECT_EQ(TGzip::Descomprimir(dois), B("abcd"));
  // Trailing bytes that are not a gzip member are not accepted.
  TBytes lixo = TGzip::Comprimir(B("ab"));
  lixo.push_back('x');
  EXPECT_EQ(TGzip::Descomprimir(lixo), std::nullopt);
}
