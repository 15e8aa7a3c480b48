#pragma once
// The process's umask for the length of a scope. The umask is process-wide: a test program
// sets it only on its own main thread, and ctest runs test programs as separate processes.
#include <sys/stat.h>
#include <sys/types.h>

#include <filesystem>

class TUmaskDoTeste {
public:
  explicit TUmaskDoTeste(mode_t AMascara) : FAnterior(::umask(AMascara)) {}
  ~TUmaskDoTeste() { ::umask(FAnterior); }
  TUmaskDoTeste(const TUmaskDoTeste&) = delete;
  TUmaskDoTeste& operator=(const TUmaskDoTeste&) = delete;

private:
  mode_t FAnterior;
};

// Permission bits of a path itself (a symbolic link is not followed), or -1.
inline int ModoDe(const std::filesystem::path& ACaminho) {
  struct stat st {};
  if (::lstat(ACaminho.c_str(), &st) != 0) return -1;
  return int(st.st_mode & 07777);
}

// Owner of a path itself, or -1.
inline long DonoDe(const std::filesystem::path& ACaminho) {
  struct stat st {};
  if (::lstat(ACaminho.c_str(), &st) != 0) return -1;
  return long(st.st_uid);
}
