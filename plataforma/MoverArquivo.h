#pragma once
#include <filesystem>

#include "plataforma/Resultado.h"

// Moves a file within one file system without ever replacing another: when something
// already has the new name the move fails and both stay as they were. The check and the
// move are one step, so no file that appears meanwhile is lost. A failure carries the
// system's message.
TStatus MoverSemSubstituir(const std::filesystem::path& ADe, const std::filesystem::path& APara);

// The system's half of MoverSemSubstituir, for two paths that are not empty.
TStatus MoverArquivoSemSubstituir(const std::filesystem::path& ADe, const std::filesystem::path& APara);
