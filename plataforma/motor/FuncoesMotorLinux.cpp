#include <dlfcn.h>

#include "plataforma/motor/FuncoesMotorSistema.h"

// RTLD_GLOBAL, so that the bare-name open of the binding finds the copy the start-up loaded.
void* AbrirBibliotecaDoMotor(const std::filesystem::path& ACaminho) {
  return dlopen(ACaminho.c_str(), RTLD_NOW | RTLD_GLOBAL);
}

void* SimboloDoMotor(void* ABiblioteca, const char* ANome) { return dlsym(ABiblioteca, ANome); }
