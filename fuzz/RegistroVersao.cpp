// The version service's record as it arrives: JSON text, and the Base64 of gzip form with its
// fall-back to plain text. The gzip reader is also fed the raw input.
#include <cstddef>
#include <cstdint>
#include <string>

#include "atualizacao/DTO.Programa.h"
#include "plataforma/Gzip.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* ADados, std::size_t ATamanho) {
  const std::string texto(reinterpret_cast<const char*>(ADados), ATamanho);
  try {
    TPrograma p;
    p.Parse(texto);
    (void)p.ToJSON();
  } catch (const EErroJson&) {
  }
  try {
    TPrograma p;
    p.ParseGzip(texto);
  } catch (const EErroJson&) {
  }
  (void)TGzip::Descomprimir(TBytes(ADados, ADados + ATamanho));
  return 0;
}
