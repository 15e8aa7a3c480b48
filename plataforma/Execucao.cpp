/*
 * Checks that the path names a regular file before handing it to the system's starter; the
 * error_code keeps a failed stat from throwing.
 */
#include "plataforma/Execucao.h"
#include "plataforma/CaminhoUtf8.h"

namespace fs = std::filesystem;

TStatus IniciarDesanexado(const fs::path& AArquivo) {
  std::error_code ec;
  if (AArquivo.empty() || !fs::is_regular_file(AArquivo, ec))
    return TStatus::Falha("não é um arquivo: " + Utf8DoCaminho(AArquivo));
  return IniciarArquivoDesanexado(AArquivo);
}
