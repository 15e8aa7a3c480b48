#include "motor/Desfoque.h"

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

// One pass along a line of n samples spaced `salto` apart.
void Passada(std::uint8_t* linha, int n, int salto, const std::vector<float>& k, std::vector<float>& temp) {
  const int raio = static_cast<int>(k.size() / 2);
  temp.assign(n, 0.0f);
  for (int i = 0; i < n; ++i) {
    const float v = linha[i * salto];
    if (v == 0) continue;
    const int de = i - raio < 0 ? raio - i : 0;
    const int ate = i + raio >= n ? raio + (n - 1 - i) : 2 * raio;
    for (int j = de; j <= ate; ++j) temp[i - raio + j] += v * k[j];
  }
  for (int i = 0; i < n; ++i) {
    const float v = temp[i] + 0.5f;
    linha[i * salto] = static_cast<std::uint8_t>(v > 255.0f ? 255.0f : v);
  }
}

}  // namespace

void DesfocarMascara(std::uint8_t* dados, int largura, int altura, int passo, double sigma) {
  if (sigma <= 0.001 || largura <= 0 || altura <= 0) return;
  const std::vector<float> k = Nucleo(sigma);
  std::vector<float> temp;
  for (int y = 0; y < altura; ++y) Passada(dados + y * passo, largura, 1, k, temp);
  for (int x = 0; x < largura; ++x) Passada(dados + x, altura, passo, k, temp);
}

}  // namespace skm
