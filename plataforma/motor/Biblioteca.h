// Loading a shared library by its full path, for the engine start-up.
#pragma once
#include <filesystem>
#include <string>

// Loads the library and keeps it loaded for the life of the process. On failure `erro`
// gets the system's description and the result is false.
bool CarregarBiblioteca(const std::filesystem::path& caminho, std::string& erro);
