/*
 * Refuses empty paths before handing the move to the system's half.
 */
#include "plataforma/MoverArquivo.h"

TStatus MoverSemSubstituir(const std::filesystem::path& ADe, const std::filesystem::path& APara) {
  if (ADe.empty() || APara.empty()) return TStatus::Falha("caminho vazio");
  return MoverArquivoSemSubstituir(ADe, APara);
}
