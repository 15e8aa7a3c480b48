#include "plataforma/MoverArquivo.h"

#include <windows.h>

bool MoverSemSubstituir(const std::filesystem::path& ADe, const std::filesystem::path& APara) {
  if (ADe.empty() || APara.empty()) return false;
  // Without MOVEFILE_REPLACE_EXISTING the system refuses an existing target in the same
  // step as the move; without MOVEFILE_COPY_ALLOWED it never falls back to copy and delete.
  return MoveFileExW(ADe.c_str(), APara.c_str(), 0) != 0;
}
