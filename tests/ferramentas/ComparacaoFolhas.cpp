/*
 * Reads PNGs through cairo image surfaces into TImagemFolha and writes them back the same way,
 * copying row by row because a surface's stride can exceed four bytes per pixel. CompararFolhas
 * walks two same-sized pictures pixel by pixel and sums per-channel differences. It keeps the
 * worst channel and counts the pixels over the threshold. DentroDaTolerancia checks those three
 * numbers against a TToleranciaFolha, DescreverDiferenca formats them, and ImagemDaDiferenca turns
 * the same per-pixel test into a coloured map.
 */
#include "ComparacaoFolhas.h"

#include <cairo.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

// Lets a unique_ptr destroy the surface on every return path, the early failure returns included.
struct TLiberaSuperficie {
  void operator()(cairo_surface_t* AS) const { cairo_surface_destroy(AS); }
};
using TSuperficie = std::unique_ptr<cairo_surface_t, TLiberaSuperficie>;

// Opaque ARGB colours for the difference map: orange within the threshold, red beyond it.
constexpr std::uint32_t kDentroDoLimiar = 0xFFFFAA00, kAlemDoLimiar = 0xFFFF0000;

// With ARGB32 words, shift 0 is blue, 8 green, 16 red and 24 alpha.
int Canal(std::uint32_t AP, int ADeslocamento) { return int((AP >> ADeslocamento) & 0xFF); }

// The largest difference among the four channels of two pixels.
int PiorCanal(std::uint32_t AA, std::uint32_t AB) {
  int pior = 0;
  // Alpha counts as well, so a change in coverage alone also makes a pixel differ.
  for (int d : {0, 8, 16, 24}) pior = std::max(pior, std::abs(Canal(AA, d) - Canal(AB, d)));
  return pior;
}

std::uint32_t CinzaClaro(std::uint32_t AP) {
  // Brightness weighted 3:6:1 over red, green and blue. White gives (765+1530+255)/10 = 255 and g
  // = 191+63 = 254; black gives 191, so the faded reference stays between 191 and 254.
  const int luz = (Canal(AP, 16) * 3 + Canal(AP, 8) * 6 + Canal(AP, 0)) / 10;
  const std::uint32_t g = std::uint32_t(191 + luz / 4);
  return 0xFF000000u | g << 16 | g << 8 | g;
}

}  // namespace

std::optional<TImagemFolha> LerPngFolha(const std::filesystem::path& AArquivo) {
  TSuperficie s(cairo_image_surface_create_from_png(AArquivo.c_str()));
  // A failed load is reported through the surface's status, so that status is checked before any
  // pixel is read.
  if (cairo_surface_status(s.get()) != CAIRO_STATUS_SUCCESS) return std::nullopt;
  TImagemFolha img;
  img.Largura = cairo_image_surface_get_width(s.get());
  img.Altura = cairo_image_surface_get_height(s.get());
  const int passo = cairo_image_surface_get_stride(s.get());
  // An opaque PNG comes back as RGB24, whose unused byte is not promised to be 0xFF.
  const bool opaca = cairo_image_surface_get_format(s.get()) == CAIRO_FORMAT_RGB24;
  // Flushed before its bytes are read directly.
  cairo_surface_flush(s.get());
  const unsigned char* dados = cairo_image_surface_get_data(s.get());
  img.Pixels.resize(std::size_t(img.Largura) * img.Altura);
  for (int y = 0; y < img.Altura; ++y) {
    std::uint32_t* linha = img.Pixels.data() + std::size_t(y) * img.Largura;
    std::memcpy(linha, dados + std::size_t(y) * passo, std::size_t(img.Largura) * 4);
    // An RGB24 surface's top byte is forced to 0xFF so that it compares equal to an opaque ARGB32
    // pixel.
    if (opaca)
      for (int x = 0; x < img.Largura; ++x) linha[x] |= 0xFF000000u;
  }
  return img;
}

bool GravarPngFolha(const TImagemFolha& AImagem, const std::filesystem::path& AArquivo) {
  TSuperficie s(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, AImagem.Largura, AImagem.Altura));
  if (cairo_surface_status(s.get()) != CAIRO_STATUS_SUCCESS) return false;
  const int passo = cairo_image_surface_get_stride(s.get());
  unsigned char* dados = cairo_image_surface_get_data(s.get());
  for (int y = 0; y < AImagem.Altura; ++y)
    std::memcpy(dados + std::size_t(y) * passo, AImagem.Pixels.data() + std::size_t(y) * AImagem.Largura,
                std::size_t(AImagem.Largura) * 4);
  // Tells cairo its pixel bytes were written directly, before the PNG is encoded from them.
  cairo_surface_mark_dirty(s.get());
  return cairo_surface_write_to_png(s.get(), AArquivo.c_str()) == CAIRO_STATUS_SUCCESS;
}

TDiferencaFolha CompararFolhas(const TImagemFolha& AReferencia, const TImagemFolha& AAtual, int ALimiar) {
  TDiferencaFolha d;
  d.MesmoTamanho = AReferencia.Largura == AAtual.Largura && AReferencia.Altura == AAtual.Altura;
  // On different sizes, or on two empty pictures, the mean, worst and share stay 0, which also
  // avoids dividing by n = 0.
  if (!d.MesmoTamanho || AReferencia.Pixels.empty()) return d;
  double soma = 0;
  std::size_t acima = 0;
  for (std::size_t i = 0; i < AReferencia.Pixels.size(); ++i) {
    const std::uint32_t a = AReferencia.Pixels[i], b = AAtual.Pixels[i];
    // Equal pixels are skipped but still count in n, which dilutes the mean and the share.
    if (a == b) continue;
    for (int desl : {0, 8, 16, 24}) soma += std::abs(Canal(a, desl) - Canal(b, desl));
    const int pior = PiorCanal(a, b);
    d.Pior = std::max(d.Pior, pior);
    acima += pior > ALimiar;
  }
  const double n = double(AReferencia.Pixels.size());
  // Averaged over all four channels of every pixel: one channel off by 10 in a two-pixel picture
  // gives 10 / 8 = 1.25.
  d.Media = soma / (n * 4);
  d.Parcela = double(acima) / n;
  return d;
}

bool DentroDaTolerancia(const TDiferencaFolha& ADiferenca, const TToleranciaFolha& ATolerancia) {
  return ADiferenca.MesmoTamanho && ADiferenca.Media <= ATolerancia.MediaMaxima &&
         ADiferenca.Pior <= ATolerancia.PiorMaximo && ADiferenca.Parcela <= ATolerancia.ParcelaMaxima;
}

std::string DescreverDiferenca(const TDiferencaFolha& ADiferenca) {
  if (!ADiferenca.MesmoTamanho) return "tamanhos diferentes";
  char texto[160];
  std::snprintf(texto, sizeof texto, "diferença média %.4f, pior %d, %.4f%% dos pixels acima do limiar",
                ADiferenca.Media, ADiferenca.Pior, ADiferenca.Parcela * 100);
  return texto;
}

TImagemFolha ImagemDaDiferenca(const TImagemFolha& AReferencia, const TImagemFolha& AAtual, int ALimiar) {
  TImagemFolha img;
  img.Largura = std::max(AReferencia.Largura, AAtual.Largura);
  img.Altura = std::max(AReferencia.Altura, AAtual.Altura);
  // Filled with red first, so whatever lies outside the overlap of two pictures of different sizes
  // stays red.
  img.Pixels.assign(std::size_t(img.Largura) * img.Altura, kAlemDoLimiar);
  const int largura = std::min(AReferencia.Largura, AAtual.Largura);
  const int altura = std::min(AReferencia.Altura, AAtual.Altura);
  for (int y = 0; y < altura; ++y)
    for (int x = 0; x < largura; ++x) {
      const std::uint32_t a = AReferencia.Pixel(x, y), b = AAtual.Pixel(x, y);
      const int pior = PiorCanal(a, b);
      std::uint32_t& saida = img.Pixels[std::size_t(y) * img.Largura + x];
      saida = pior == 0 ? CinzaClaro(a) : pior <= ALimiar ? kDentroDoLimiar : kAlemDoLimiar;
    }
  return img;
}
