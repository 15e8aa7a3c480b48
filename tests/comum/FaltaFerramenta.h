#pragma once
// A test that cannot run because a tool is missing here (Xvfb, Wine, the mingw-w64 compilers)
// skips at a desk but fails under CI=true, so a green CI run means that everything ran.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string_view>

inline bool EmIntegracaoContinua() {
  const char* ci = std::getenv("CI");
  return ci && std::string_view(ci) == "true";
}

#define PULAR_SEM_FERRAMENTA(motivo)                                                            \
  do {                                                                                          \
    if (EmIntegracaoContinua()) GTEST_FAIL() << "falta uma ferramenta (CI=true): " << (motivo); \
    GTEST_SKIP() << (motivo);                                                                   \
  } while (0)
