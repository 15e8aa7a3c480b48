// Comparing a drawn sheet with its reference picture: the numbers a tolerance is stated in
// (mean and worst per-channel difference, share of pixels over a threshold) and a picture of
// where they differ. PNGs are read and written with cairo directly, so that the comparison
// does not rest on the engine whose drawing it judges.
#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// A picture as cairo keeps ARGB32: one premultiplied 0xAARRGGBB word per pixel, row after row.
struct TImagemFolha {
  int Largura = 0, Altura = 0;
  std::vector<std::uint32_t> Pixels;

  std::uint32_t Pixel(int AX, int AY) const { return Pixels[std::size_t(AY) * Largura + AX]; }
};

std::optional<TImagemFolha> LerPngFolha(const std::filesystem::path& AArquivo);
bool GravarPngFolha(const TImagemFolha& AImagem, const std::filesystem::path& AArquivo);

// How far a drawing may drift from its reference and still be the same picture.
struct TToleranciaFolha {
  double MediaMaxima;    // mean absolute difference over every channel of every pixel
  int PiorMaximo;        // largest difference of any one channel
  int Limiar;            // a pixel "differs" when one of its channels moved by more than this
  double ParcelaMaxima;  // share (0..1) of the pixels that may differ
};

struct TDiferencaFolha {
  bool MesmoTamanho = false;
  double Media = 0;
  int Pior = 0;
  double Parcela = 0;  // share of the pixels with a channel over the threshold
};

TDiferencaFolha CompararFolhas(const TImagemFolha& AReferencia, const TImagemFolha& AAtual, int ALimiar);
bool DentroDaTolerancia(const TDiferencaFolha& ADiferenca, const TToleranciaFolha& ATolerancia);
std::string DescreverDiferenca(const TDiferencaFolha& ADiferenca);

// The reference faded to light grey where the pixel is the same, orange where it moved within
// the threshold, red where it moved beyond it; outside the smaller of two pictures of different
// sizes, red too.
TImagemFolha ImagemDaDiferenca(const TImagemFolha& AReferencia, const TImagemFolha& AAtual, int ALimiar);
