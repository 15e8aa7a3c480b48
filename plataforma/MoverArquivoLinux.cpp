#include "plataforma/MoverArquivo.h"

#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

TStatus MoverArquivoSemSubstituir(const std::filesystem::path& ADe, const std::filesystem::path& APara) {
  const auto falha = [&](int AErro) {
    return TStatus::Falha("não foi possível mover " + ADe.string() + " para " + APara.string() + ": " +
                          std::strerror(AErro));
  };
  if (renameat2(AT_FDCWD, ADe.c_str(), AT_FDCWD, APara.c_str(), RENAME_NOREPLACE) == 0) return StatusOk();
  if (errno != EINVAL && errno != ENOSYS) return falha(errno);
  // A file system without the no-replace flag: link(2) fails on an existing name just the
  // same, and the old name goes only once the new one exists.
  if (link(ADe.c_str(), APara.c_str()) != 0 || unlink(ADe.c_str()) != 0) return falha(errno);
  return StatusOk();
}
