#include <windows.h>

#include "plataforma/motor/FuncoesMotorSistema.h"

// A bare name makes the system look among the modules already loaded first, so the binding
// gets the library the start-up loaded by full path.
void* AbrirBibliotecaDoMotor(const std::filesystem::path& ACaminho) {
  return reinterpret_cast<void*>(LoadLibraryW(ACaminho.c_str()));
}

void* SimboloDoMotor(void* ABiblioteca, const char* ANome) {
  return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(ABiblioteca), ANome));
}
