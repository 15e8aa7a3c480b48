// The XSETTINGS reader on any property: another program on the desktop writes those bytes,
// so every count and length in them may lie. Whatever it reads, the integer lookup runs too.
#include <cstddef>
#include <cstdint>

#include "plataforma/janelas/XSettings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* ADados, std::size_t ATamanho) {
  const auto configuracoes = LerXSettings(ADados, ATamanho);
  if (configuracoes) (void)InteiroXSettings(configuracoes.Valor(), "Gtk/EnableAnimations");
  return 0;
}
