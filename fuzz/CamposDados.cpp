// The data set's field conversions: a text stored in each kind of field and every value read
// back in every form, and the same for a number and a flag taken from the input.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "plataforma/dados/ConjuntoDados.h"

namespace {

void LerDeTodasAsFormas(const TCampo& ACampo) {
  (void)ACampo.IsNull();
  (void)ACampo.AsString();
  (void)ACampo.AsFloat();
  (void)ACampo.AsInteger();
  (void)ACampo.AsBoolean();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* ADados, std::size_t ATamanho) {
  FuzzedDataProvider entrada(ADados, ATamanho);
  const std::int64_t inteiro = entrada.ConsumeIntegral<std::int64_t>();
  const double real = entrada.ConsumeFloatingPoint<double>();
  const bool flag = entrada.ConsumeBool();
  const std::string texto = entrada.ConsumeRemainingBytesAsString();

  TConjuntoDados ds;
  ds.AdicionarCampo("Texto", ftString);
  ds.AdicionarCampo("Inteiro", ftInteger);
  ds.AdicionarCampo("Real", ftFloat);
  ds.AdicionarCampo("Flag", ftBoolean);
  ds.AdicionarRegistro({texto, inteiro, real, flag});
  ds.AdicionarRegistro({TValorCampo{}, TValorCampo{}, TValorCampo{}, TValorCampo{}});
  ds.Open();
  for (int registro = 0; registro < 2; ++registro) {
    for (const auto& campo : ds.Fields()) LerDeTodasAsFormas(*campo);
    // Text written into every kind of field goes through the field's conversion.
    if (ds.Edit()) {
      for (const auto& campo : ds.Fields()) {
        (void)campo->SetValor(texto);
        LerDeTodasAsFormas(*campo);
      }
      ds.Cancel();
    }
    ds.Next();
  }
  return 0;
}
