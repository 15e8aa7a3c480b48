// The system's half of binding the engine: opening its library and finding a symbol in it.
// FuncoesMotor.cpp keeps the table and the rules; FuncoesMotorLinux.cpp (dlopen) and
// FuncoesMotorWindows.cpp (LoadLibraryW) answer these two.
#pragma once
#include <filesystem>

// Opens the library at ACaminho (a bare name asks the system's usual search, which first
// hands back a library of that name already loaded). Never closed: the engine lives as long
// as the process. Null when it cannot be opened.
void* AbrirBibliotecaDoMotor(const std::filesystem::path& ACaminho);

// The address of the exported function ANome, or null.
void* SimboloDoMotor(void* ABiblioteca, const char* ANome);
