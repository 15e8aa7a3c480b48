#pragma once
// Sets one environment variable for the life of the object and puts back what was there, so
// that a test can play a session (remote desktop, SSH) without leaking it to the next test.
#include <cstdlib>
#include <optional>
#include <string>

class TVariavelDeTeste {
public:
  TVariavelDeTeste(const char* ANome, const char* AValor) : FNome(ANome) {
    if (const char* v = std::getenv(ANome)) FAntes = v;
    setenv(ANome, AValor, 1);
  }
  ~TVariavelDeTeste() {
    if (FAntes)
      setenv(FNome.c_str(), FAntes->c_str(), 1);
    else
      unsetenv(FNome.c_str());
  }
  TVariavelDeTeste(const TVariavelDeTeste&) = delete;
  TVariavelDeTeste& operator=(const TVariavelDeTeste&) = delete;

private:
  std::string FNome;
  std::optional<std::string> FAntes;
};
