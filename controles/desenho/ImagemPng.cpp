// Vardeon.Icones.Png: PNG pictures decoded for the icon lists and button glyphs.
#include "controles/desenho/ImagemPng.h"

#include <algorithm>

#include "controles/desenho/Desenho.h"

// Bytes that do not decode give null; the pixels always come from the decoder, and only the stored
// bytes depend on the format.
std::shared_ptr<const TImagemPngC> TImagemPngC::DeBytes(const void* ADados, std::size_t ABytes) {
  auto pixels = motor::DecodificarImagem(ADados, ABytes);
  if (!pixels) return nullptr;
  auto img = std::make_shared<TImagemPngC>(std::move(*pixels));
  // A PNG keeps its own bytes; any other format is converted once, here.
  const auto* b = static_cast<const std::uint8_t*>(ADados);
  static constexpr std::uint8_t kAssinaturaPng[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  // Matching the eight-byte PNG signature keeps the given bytes; anything else is encoded once,
  // now, through BytesPng.
  if (ABytes >= 8 && std::equal(b, b + 8, kAssinaturaPng))
    img->FPng.assign(b, b + ABytes);
  else
    img->BytesPng();
  return img;
}

// FPng stays empty here until BytesPng first encodes the pixels.
std::shared_ptr<const TImagemPngC> TImagemPngC::DeArquivo(const std::filesystem::path& AArquivo) {
  auto pixels = motor::LerImagem(AArquivo);
  if (!pixels) return nullptr;
  return std::make_shared<TImagemPngC>(std::move(*pixels));
}

std::shared_ptr<const TImagemPngC> TImagemPngC::DePixels(motor::TPixels APixels) {
  if (APixels.Vazio()) return nullptr;
  return std::make_shared<TImagemPngC>(std::move(APixels));
}

const std::vector<std::uint8_t>& TImagemPngC::BytesPng() const {
  // FPng is mutable, so a const picture encodes once and reuses the result.
  if (FPng.empty()) FPng = motor::CodificarPng(FPixels);
  return FPng;
}

const motor::TPixels& TImagemPngC::Aparencia(TOpcoesImagemC AOpcoes) const {
  if (AOpcoes.Vazio()) return FPixels;
  // Two options give bits 1 to 3; slot 0 is never used because the empty set returned above. Each
  // look is made once and lives with the picture.
  auto& derivada = FAparencias[AOpcoes.Bits() & 3];
  if (!derivada) derivada = std::make_unique<motor::TPixels>(AplicarOpcoes(FPixels, AOpcoes));
  return *derivada;
}

motor::TPixels AplicarOpcoes(const motor::TPixels& APixels, TOpcoesImagemC AOpcoes) {
  motor::TPixels r = APixels;
  const bool cinza = AOpcoes.Contem(oiTonsDeCinza), esmaecer = AOpcoes.Contem(oiEsmaecer);
  for (std::uint32_t& p : r.Dados) {
    std::uint32_t a = p >> 24, cr = (p >> 16) & 0xFF, cg = (p >> 8) & 0xFF, cb = p & 0xFF;
    // The weights sum to 256, so white stays 255; (200, 100, 50) gives 31850 / 256 = 124.
    if (cinza) cr = cg = cb = (77 * cr + 150 * cg + 29 * cb) / 256;
    if (esmaecer) {
      // Every channel of a premultiplied pixel scales with its alpha.
      a = a * 127 / 256, cr = cr * 127 / 256, cg = cg * 127 / 256, cb = cb * 127 / 256;
    }
    p = (a << 24) | (cr << 16) | (cg << 8) | cb;
  }
  return r;
}

void DesenharPixels(TCanvas& AC, const motor::TPixels& APixels, int AX, int AY) {
  if (APixels.Vazio()) return;
  TPonteDesenho d(AC, TRetangulo::DeTamanho(AX, AY, APixels.Largura, APixels.Altura), 0);
  // Nothing is drawn when the bridge tests false; the row stride is Largura × 4 bytes, one 32-bit
  // word per pixel.
  if (d)
    d.Tela().DesenharPixels(APixels.Dados.data(), APixels.Largura, APixels.Altura, APixels.Largura * 4, float(AX),
                            float(AY));
}
