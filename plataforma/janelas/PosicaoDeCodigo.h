// Where in the program a piece of code lies, in a form a developer can look up.
#pragma once
#include <cstdint>

// The offset of an address (a return address, typically) inside the loaded module that holds
// it, which addr2line or a disassembly of that module resolves; the address itself, cut to 32
// bits, when no module is known.
std::uint32_t PosicaoNoModulo(const void* AEndereco);
