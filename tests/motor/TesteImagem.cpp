/*
 * Tests the engine's image decoding, PNG encoding and resampling, with the engine library loaded
 * once for the suite. Cheia builds a one-colour pixel buffer. Bmp writes an uncompressed 24-bit
 * BMP in memory, so a format without alpha reaches the decoders from bytes as well as from a file.
 * The tests cover a PNG round trip, opaque BMP results, refusal of garbage and truncated data,
 * alpha-weighted scaling, and thumbnails that fit a square and match decoding whole then scaling.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "plataforma/motor/Motor.h"

using namespace motor;

namespace {

class Imagem : public ::testing::Test {
protected:
  static void SetUpTestSuite() { ASSERT_TRUE(CarregarMotor(SKMOTOR_CAMINHO)); }
};

TPixels Cheia(int AW, int AH, std::uint32_t AP) {
  TPixels r;
  r.Largura = AW, r.Altura = AH;
  // Row-major, AW × AH pixels; the size_t cast keeps the product out of int arithmetic.
  r.Dados.assign(size_t(AW) * AH, AP);
  return r;
}

// A 24-bit BMP file (no alpha), bottom-up rows padded to 4 bytes, one colour.
std::vector<std::uint8_t> Bmp(int AW, int AH, std::uint8_t AR, std::uint8_t AG, std::uint8_t AB) {
  // Three bytes per pixel rounded up to a multiple of 4: for AW = 5, (15 + 3) / 4 * 4 = 16 bytes.
  const int linha = (AW * 3 + 3) / 4 * 4;
  // 54 is the 14-byte file header plus the 40-byte info header, so a 5 × 3 image takes 54 + 16 × 3
  // = 102 bytes.
  const std::uint32_t tamanho = 54 + linha * AH;
  std::vector<std::uint8_t> d(tamanho, 0);
  // Stores a 32-bit value little-endian at byte offset AO.
  auto u32 = [&](size_t AO, std::uint32_t AV) {
    for (int i = 0; i < 4; ++i) d[AO + i] = std::uint8_t(AV >> (8 * i));
  };
  d[0] = 'B', d[1] = 'M';
  // File size, pixel data offset, info header size, width and height; a positive height means
  // bottom-up rows, which a one-colour image makes irrelevant.
  u32(2, tamanho), u32(10, 54), u32(14, 40), u32(18, AW), u32(22, AH);
  // One plane and 24 bits per pixel; compression at offset 30 stays 0 from the zero fill.
  d[26] = 1, d[28] = 24;
  u32(34, linha * AH);
  for (int y = 0; y < AH; ++y)
    for (int x = 0; x < AW; ++x) {
      const size_t o = 54 + size_t(y) * linha + x * 3;
      // Stored blue, green, red; row padding bytes keep the 0 of the initial fill.
      d[o] = AB, d[o + 1] = AG, d[o + 2] = AR;
    }
  return d;
}

TEST_F(Imagem, PngComAlfaIdaEVoltaSemPerda) {
  TPixels p = Cheia(3, 2, 0xFF2060A0);
  p.Dados[1] = 0x80102040;  // half-transparent, premultiplied
  p.Dados[4] = 0;           // fully transparent
  const std::vector<std::uint8_t> png = CodificarPng(p);
  ASSERT_GT(png.size(), 8u);
  EXPECT_EQ(png[1], 'P');
  auto volta = DecodificarImagem(png.data(), png.size());
  ASSERT_TRUE(volta);
  EXPECT_EQ(volta->Largura, 3);
  EXPECT_EQ(volta->Altura, 2);
  EXPECT_EQ(volta->Pixel(0, 0), 0xFF2060A0u);
  EXPECT_EQ(volta->Pixel(1, 1), 0u);
  // Straight alpha in the file: the half-transparent pixel comes back within rounding.
  const std::uint32_t meio = volta->Pixel(1, 0);
  EXPECT_EQ(meio >> 24, 0x80u);
  EXPECT_NEAR(int((meio >> 16) & 0xFF), 0x10, 1);
  EXPECT_NEAR(int(meio & 0xFF), 0x40, 1);
}

TEST_F(Imagem, FormatoSemAlfaChegaOpacoDeBytesEDeArquivo) {
  const auto bmp = Bmp(5, 3, 0xC0, 0x30, 0x10);
  auto img = DecodificarImagem(bmp.data(), bmp.size());
  ASSERT_TRUE(img) << "the system's loaders read BMP";
  EXPECT_EQ(img->Largura, 5);
  EXPECT_EQ(img->Altura, 3);
  // With no alpha in the file, every pixel must come back opaque.
  for (std::uint32_t p : img->Dados) EXPECT_EQ(p, 0xFFC03010u);

  const auto arquivo =
      std::filesystem::temp_directory_path() / ("orbanta-teste-" + std::to_string(::getpid()) + ".bmp");
  std::ofstream(arquivo, std::ios::binary)
      .write(reinterpret_cast<const char*>(bmp.data()), std::streamsize(bmp.size()));
  auto doArquivo = LerImagem(arquivo);
  // Removed before the assertion so a failed read leaves no file behind.
  std::filesystem::remove(arquivo);
  ASSERT_TRUE(doArquivo);
  EXPECT_EQ(*doArquivo, *img);
}

TEST_F(Imagem, DadosQueNaoSaoImagemNaoDecodificam) {
  const std::string lixo = "isto nao e uma imagem, e sim texto qualquer";
  EXPECT_FALSE(DecodificarImagem(lixo.data(), lixo.size()));
  EXPECT_FALSE(DecodificarImagem(nullptr, 0));
  auto png = CodificarPng(Cheia(4, 4, 0xFF000000));
  png.resize(png.size() / 2);  // cut in the middle of its data
  EXPECT_FALSE(DecodificarImagem(png.data(), png.size()));
  EXPECT_FALSE(LerImagem("/nao/existe/imagem.png"));
}

TEST_F(Imagem, EscalarMediaAsCoresPonderandoPeloAlfa) {
  // Left half opaque red, right half transparent: the 1 × 1 copy is red at half coverage,
  // not a darkened red (the transparent pixels' colour must not leak in).
  TPixels p = Cheia(4, 4, 0);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 2; ++x) p.Dados[size_t(y) * 4 + x] = 0xFFFF0000;
  auto um = EscalarPixels(p, 1, 1);
  ASSERT_TRUE(um);
  const std::uint32_t q = um->Pixel(0, 0);
  EXPECT_NEAR(int(q >> 24), 128, 3);
  EXPECT_NEAR(int((q >> 16) & 0xFF), 128, 3) << "premultiplied red equals alpha";
  // Green and blue stay 0, so no colour came from the transparent half.
  EXPECT_EQ(q & 0xFFFF, 0u);

  auto maior = EscalarPixels(Cheia(2, 2, 0xFF336699), 7, 5);
  ASSERT_TRUE(maior);
  for (std::uint32_t v : maior->Dados) EXPECT_EQ(v, 0xFF336699u);
  // A zero target size and an empty source are both refused.
  EXPECT_FALSE(EscalarPixels(p, 0, 3));
  EXPECT_FALSE(EscalarPixels(TPixels{}, 3, 3));
}

TEST_F(Imagem, MiniaturaCabeNoQuadradoEIgualAoDecodificarEEscalar) {
  // Left half red, right half blue, with a soft ramp in green so that a wrong resampling shows.
  TPixels p = Cheia(200, 100, 0);
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < 200; ++x)
      p.Dados[size_t(y) * 200 + x] = 0xFF000000u | (x < 100 ? 0xFF0000u : 0x0000FFu) | (std::uint32_t(y * 2) << 8);
  const auto png = CodificarPng(p);
  auto m = DecodificarMiniatura(png.data(), png.size(), 64);
  ASSERT_TRUE(m);
  // 200 × 100 fitted into 64 keeps the 2:1 shape: 64 × 32.
  EXPECT_EQ(m->Largura, 64);
  EXPECT_EQ(m->Altura, 32);
  auto inteira = DecodificarImagem(png.data(), png.size());
  ASSERT_TRUE(inteira);
  auto escalada = EscalarPixels(*inteira, 64, 32);
  ASSERT_TRUE(escalada);
  int pior = 0;
  // Checks all four channels of each pixel, at shifts 0, 8, 16 and 24, and keeps the largest
  // difference.
  for (size_t i = 0; i < m->Dados.size(); ++i)
    for (int c = 0; c < 32; c += 8)
      pior = std::max(pior, std::abs(int((m->Dados[i] >> c) & 0xFF) - int((escalada->Dados[i] >> c) & 0xFF)));
  EXPECT_LE(pior, 2) << "the same picture as decoding whole and resampling";

  struct Caso {
    int w, h, lado, largura, altura;
  };
  for (const Caso& c :
       {Caso{100, 300, 64, 21, 64}, Caso{3, 3, 40, 40, 40}, Caso{64, 64, 64, 64, 64}, Caso{1000, 1, 8, 8, 1}}) {
    const auto bmp = Bmp(c.w, c.h, 0x20, 0x80, 0xE0);
    auto r = DecodificarMiniatura(bmp.data(), bmp.size(), c.lado);
    ASSERT_TRUE(r) << c.w << "x" << c.h;
    EXPECT_EQ(r->Largura, c.largura) << c.w << "x" << c.h;
    EXPECT_EQ(r->Altura, c.altura) << c.w << "x" << c.h;
    EXPECT_EQ(r->Pixel(r->Largura / 2, r->Altura / 2), 0xFF2080E0u) << c.w << "x" << c.h;
  }

  const std::string lixo = "isto nao e uma imagem";
  EXPECT_FALSE(DecodificarMiniatura(lixo.data(), lixo.size(), 64));
  // A side of 0 gives no thumbnail.
  EXPECT_FALSE(DecodificarMiniatura(png.data(), png.size(), 0));
  // For truncated data the thumbnail path must agree with full decoding, whichever way full
  // decoding goes.
  EXPECT_EQ(bool(DecodificarMiniatura(png.data(), png.size() / 2, 64)),
            bool(DecodificarImagem(png.data(), png.size() / 2)))
      << bool(DecodificarImagem(png.data(), png.size() / 2));
}

}  // namespace
