#include "motor/Desfoque.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace skm {

namespace {

std::vector<float> Nucleo(double ASigma) {
  const int raio = static_cast<int>(std::ceil(3.0 * ASigma));
  std::vector<float> k(2 * raio + 1);
  double soma = 0;
  for (int i = -raio; i <= raio; ++i) {
    const double v = std::exp(-(i * i) / (2.0 * ASigma * ASigma));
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
void DesfocarMascara(std::uint8_t* ADados, int ALargura, int AAltura, int APasso, double ASigma) {
  if (ASigma <= 0.001 || ALargura <= 0 || AAltura <= 0) return;
  const std::vector<float> k = Nucleo(ASigma);
  const int raio = static_cast<int>(k.size() / 2), taps = static_cast<int>(k.size());
  const size_t w = static_cast<size_t>(ALargura);
  std::vector<float> horizontal(w * AAltura, 0.0f), linha(w + 2 * raio, 0.0f);
  for (int y = 0; y < AAltura; ++y) {
    const std::uint8_t* origem = ADados + static_cast<size_t>(y) * APasso;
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
  for (int y = 0; y < AAltura; ++y) {
    std::fill(soma.begin(), soma.end(), 0.5f);
    for (int j = 0; j < taps; ++j) {
      const int yy = y + j - raio;
      if (yy < 0 || yy >= AAltura) continue;
      const float kj = k[j];
      const float* entrada = &horizontal[yy * w];
      for (size_t x = 0; x < w; ++x) soma[x] += kj * entrada[x];
    }
    std::uint8_t* destino = ADados + static_cast<size_t>(y) * APasso;
    for (size_t x = 0; x < w; ++x) destino[x] = static_cast<std::uint8_t>(std::min(soma[x], 255.0f));
  }
}

}  // namespace skm
