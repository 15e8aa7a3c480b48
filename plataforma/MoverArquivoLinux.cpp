#include "plataforma/MoverArquivo.h"

#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

#include <cerrno>

bool MoverSemSubstituir(const std::filesystem::path& ADe, const std::filesystem::path& APara) {
  if (ADe.empty() || APara.empty()) return false;
  if (renameat2(AT_FDCWD, ADe.c_str(), AT_FDCWD, APara.c_str(), RENAME_NOREPLACE) == 0) return true;
  if (errno != EINVAL && errno != ENOSYS) return false;
  // A file system without the no-replace flag: link(2) fails on an existing name just the
  // same, and the old name goes only once the new one exists.
  if (link(ADe.c_str(), APara.c_str()) != 0) return false;
  return unlink(ADe.c_str()) == 0;
}
