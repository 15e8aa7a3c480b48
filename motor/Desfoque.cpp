#include "motor/Desfoque.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace skm {

namespace {

std::vector<float> Nucleo(double sigma) {
  const int raio = static_cast<int>(std::ceil(3.0 * sigma));
  std::vector<float> k(2 * raio + 1);
  double soma = 0;
  for (int i = -raio; i <= raio; ++i) {
    const double v = std::exp(-(i * i) / (2.0 * sigma * sigma));
    k[i + raio] = static_cast<float>(v);
    soma += v;
  }
  for (float& v : k) v = static_cast<float>(v / soma);
  return k;
}

}  // namespace

// Both passes accumulate whole rows at a time (for each kernel tap, one multiply-add over a
// contiguous row), which the compiler turns into vector code; the intermediate result stays
// in floats so the mask is rounded only once.
void DesfocarMascara(std::uint8_t* dados, int largura, int altura, int passo, double sigma) {
  if (sigma <= 0.001 || largura <= 0 || altura <= 0) return;
  const std::vector<float> k = Nucleo(sigma);
  const int raio = static_cast<int>(k.size() / 2), taps = static_cast<int>(k.size());
  const size_t w = static_cast<size_t>(largura);
  std::vector<float> horizontal(w * altura, 0.0f), linha(w + 2 * raio, 0.0f);
  for (int y = 0; y < altura; ++y) {
    const std::uint8_t* origem = dados + static_cast<size_t>(y) * passo;
    bool vazia = true;
    for (size_t x = 0; x < w; ++x) {
      linha[x + raio] = origem[x];
      vazia = vazia && origem[x] == 0;
    }
    if (vazia) continue;
    float* saida = &horizontal[y * w];
    for (int j = 0; j < taps; ++j) {
      const float kj = k[j];
      const float* entrada = &linha[j];
      for (size_t x = 0; x < w; ++x) saida[x] += kj * entrada[x];
    }
  }
  std::vector<float> soma(w);
  for (int y = 0; y < altura; ++y) {
    std::fill(soma.begin(), soma.end(), 0.5f);
    for (int j = 0; j < taps; ++j) {
      const int yy = y + j - raio;
      if (yy < 0 || yy >= altura) continue;
      const float kj = k[j];
      const float* entrada = &horizontal[yy * w];
      for (size_t x = 0; x < w; ++x) soma[x] += kj * entrada[x];
    }
    std::uint8_t* destino = dados + static_cast<size_t>(y) * passo;
    for (size_t x = 0; x < w; ++x) destino[x] = static_cast<std::uint8_t>(std::min(soma[x], 255.0f));
  }
}

}  // namespace skm
