#pragma once
// Included ahead of every test source of the Windows build: the few POSIX calls the
// portable tests use, over the C runtime's own. _putenv_s changes the process environment
// too, so GetEnvironmentVariableW sees what a test set.
#include <process.h>
#include <stdlib.h>

inline int setenv(const char* ANome, const char* AValor, int ASubstituir) {
  if (!ASubstituir && getenv(ANome)) return 0;
  return _putenv_s(ANome, AValor) == 0 ? 0 : -1;
}

inline int unsetenv(const char* ANome) { return _putenv_s(ANome, "") == 0 ? 0 : -1; }
