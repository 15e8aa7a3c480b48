// The number formatter with any pattern and any value (the first 8 bytes; NaN and the
// infinities included), with the Brazilian and the English separators.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "plataforma/FormatoNumero.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* ADados, std::size_t ATamanho) {
  if (ATamanho < sizeof(double)) return 0;
  double valor;
  std::memcpy(&valor, ADados, sizeof valor);
  const std::string padrao(reinterpret_cast<const char*>(ADados) + sizeof valor, ATamanho - sizeof valor);
  (void)FormatarNumero(padrao, valor);
  (void)FormatarNumero(padrao, valor, TConfigFormato{'.', ','});
  return 0;
}
