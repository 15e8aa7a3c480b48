// The SVG path-string parser of the engine library (commands, numbers, flags, arcs), and the
// bounds of whatever path it accepts.
#include <cstddef>
#include <cstdint>
#include <string>

#include "motor/skmotor.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* ADados, std::size_t ATamanho) {
  const std::string texto(reinterpret_cast<const char*>(ADados), ATamanho);
  if (SkmCaminho* c = skm_caminho_de_svg(texto.c_str())) {
    float limites[4];
    (void)skm_caminho_limites(c, limites);
    skm_caminho_liberar(c);
  }
  return 0;
}
