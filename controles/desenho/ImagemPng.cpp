// Vardeon.Icones.Png: PNG pictures decoded for the icon lists and button glyphs.
#include "controles/desenho/ImagemPng.h"

#include <algorithm>

#include "controles/desenho/Desenho.h"

std::shared_ptr<const TImagemPngC> TImagemPngC::DeBytes(const void* dados, std::size_t bytes) {
  auto pixels = motor::DecodificarImagem(dados, bytes);
  if (!pixels) return nullptr;
  auto img = std::make_shared<TImagemPngC>(std::move(*pixels));
  // A PNG keeps its own bytes; any other format is converted once, here.
  const auto* b = static_cast<const std::uint8_t*>(dados);
  static constexpr std::uint8_t kAssinaturaPng[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  if (bytes >= 8 && std::equal(b, b + 8, kAssinaturaPng))
    img->FPng.assign(b, b + bytes);
  else
    img->BytesPng();
  return img;
}

std::shared_ptr<const TImagemPngC> TImagemPngC::DeArquivo(const std::filesystem::path& arquivo) {
  auto pixels = motor::LerImagem(arquivo);
  if (!pixels) return nullptr;
  return std::make_shared<TImagemPngC>(std::move(*pixels));
}

std::shared_ptr<const TImagemPngC> TImagemPngC::DePixels(motor::TPixels pixels) {
  if (pixels.Vazio()) return nullptr;
  return std::make_shared<TImagemPngC>(std::move(pixels));
}

const std::vector<std::uint8_t>& TImagemPngC::BytesPng() const {
  if (FPng.empty()) FPng = motor::CodificarPng(FPixels);
  return FPng;
}

const motor::TPixels& TImagemPngC::Aparencia(TOpcoesImagemC opcoes) const {
  if (opcoes.Vazio()) return FPixels;
  auto& derivada = FAparencias[opcoes.Bits() & 3];
  if (!derivada) derivada = std::make_unique<motor::TPixels>(AplicarOpcoes(FPixels, opcoes));
  return *derivada;
}

motor::TPixels AplicarOpcoes(const motor::TPixels& pixels, TOpcoesImagemC opcoes) {
  motor::TPixels r = pixels;
  const bool cinza = opcoes.Contem(oiTonsDeCinza), esmaecer = opcoes.Contem(oiEsmaecer);
  for (std::uint32_t& p : r.Dados) {
    std::uint32_t a = p >> 24, cr = (p >> 16) & 0xFF, cg = (p >> 8) & 0xFF, cb = p & 0xFF;
    if (cinza) cr = cg = cb = (77 * cr + 150 * cg + 29 * cb) / 256;
    if (esmaecer) {
      // Every channel of a premultiplied pixel scales with its alpha.
      a = a * 127 / 256, cr = cr * 127 / 256, cg = cg * 127 / 256, cb = cb * 127 / 256;
    }
    p = (a << 24) | (cr << 16) | (cg << 8) | cb;
  }
  return r;
}

void DesenharPixels(TCanvas& c, const motor::TPixels& pixels, int x, int y) {
  if (pixels.Vazio()) return;
  TPonteDesenho d(c, TRetangulo::DeTamanho(x, y, pixels.Largura, pixels.Altura), 0);
  if (d)
    d.Tela().DesenharPixels(pixels.Dados.data(), pixels.Largura, pixels.Altura, pixels.Largura * 4, float(x), float(y));
}
