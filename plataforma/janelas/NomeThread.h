#pragma once
#include <string>

// Names the calling thread for debuggers and process listings. The kernel keeps only the first
// 15 bytes; NomeDaThreadAtual returns the whole name given.
void NomearThreadAtual(const std::string& ANome);
std::string NomeDaThreadAtual();
