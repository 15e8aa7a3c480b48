#include "plataforma/janelas/SombraJanela.h"

#include <algorithm>
#include <cmath>

namespace {
// Blur radius and how far the shadow's box sits below the window's: the margins follow from them.
constexpr int kDesfoque = 14;
constexpr int kDescida = 4;
// Opacity right at the shadow box's edge.
constexpr double kOpacidade = 0.32;
}  // namespace

TMargensSombraJanela MargensDaSombraDaJanela() {
  return {kDesfoque, kDesfoque, kDesfoque - kDescida, kDesfoque + kDescida};
}

std::unique_ptr<TBitmap32> ImagemDaSombraDaJanela(TTamanho ACliente, const TMargensSombraJanela& AM) {
  const int largura = ACliente.Largura + AM.Esquerda + AM.Direita;
  const int altura = ACliente.Altura + AM.Topo + AM.Base;
  auto b = TBitmap32::Criar(largura, altura, 0);
  if (!b || b->Vazio()) return b;
  // The box that casts the shadow: the client area moved down.
  const TRetangulo caixa = TRetangulo::DeTamanho(AM.Esquerda, AM.Topo + kDescida, ACliente.Largura, ACliente.Altura);
  const TRetangulo cliente = TRetangulo::DeTamanho(AM.Esquerda, AM.Topo, ACliente.Largura, ACliente.Altura);
  for (int y = 0; y < altura; ++y) {
    std::uint32_t* linha = b->Linha(y);
    const int dy = std::max({caixa.Top - y, y + 1 - caixa.Bottom, 0});
    const bool linhaDoCliente = y >= cliente.Top && y < cliente.Bottom;
    for (int x = 0; x < largura; ++x) {
      // Across the client area the row has nothing to draw until its right margin.
      if (linhaDoCliente && x >= cliente.Left && x < cliente.Right) x = cliente.Right;
      if (x >= largura) break;
      const int dx = std::max({caixa.Left - x, x + 1 - caixa.Right, 0});
      const double d = std::sqrt(double(dx) * dx + double(dy) * dy) / kDesfoque;
      if (d >= 1) continue;
      // A smooth fall to nothing at the blur radius, without a visible ring.
      const double t = 1 - d;
      const auto alfa = std::uint32_t(std::lround(255 * kOpacidade * t * t));
      linha[x] = alfa << 24;  // premultiplied black: colour channels stay 0
    }
  }
  return b;
}
