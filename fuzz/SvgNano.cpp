// SVG documents through the engine's nanosvg back-end (the Windows engine's): the parser and
// its fixes, the structure check around it, and drawing whatever it accepts into a small
// surface, text included.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "motor/skmotor.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* ADados, std::size_t ATamanho) {
  SkmSvg* documento = skm_svg_criar(ADados, ATamanho);
  if (!documento) return 0;
  float largura = 0, altura = 0;
  (void)skm_svg_tamanho(documento, &largura, &altura);
  constexpr int kLado = 48;
  std::vector<std::uint32_t> pixels(kLado * kLado);
  if (SkmSuperficie* superficie = skm_superficie_criar(pixels.data(), kLado, kLado, kLado * 4)) {
    skm_svg_desenhar(superficie, documento, 2, 2, kLado - 4, kLado - 4);
    skm_superficie_liberar(superficie);
  }
  skm_svg_liberar(documento);
  return 0;
}
