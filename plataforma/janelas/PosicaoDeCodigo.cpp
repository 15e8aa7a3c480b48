#include "plataforma/janelas/PosicaoDeCodigo.h"

#include <dlfcn.h>

std::uint32_t PosicaoNoModulo(const void* AEndereco) {
  const auto bruto = reinterpret_cast<std::uintptr_t>(AEndereco);
  Dl_info info{};
  // Executables and libraries are loaded at random bases: only the offset means something.
  if (AEndereco && dladdr(AEndereco, &info) && info.dli_fbase)
    return std::uint32_t(bruto - reinterpret_cast<std::uintptr_t>(info.dli_fbase));
  return std::uint32_t(bruto);
}
