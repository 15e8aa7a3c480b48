#include "plataforma/MoverArquivo.h"

#include <windows.h>

#include "plataforma/CaminhoUtf8.h"
#include "plataforma/TextoWindows.h"

TStatus MoverArquivoSemSubstituir(const std::filesystem::path& ADe, const std::filesystem::path& APara) {
  // Without MOVEFILE_REPLACE_EXISTING the system refuses an existing target in the same
  // step as the move; without MOVEFILE_COPY_ALLOWED it never falls back to copy and delete.
  if (MoveFileExW(ADe.c_str(), APara.c_str(), 0)) return StatusOk();
  return TStatus::Falha("não foi possível mover " + Utf8DoCaminho(ADe) + " para " + Utf8DoCaminho(APara) + ": " +
                        MensagemDoSistema(GetLastError()));
}
