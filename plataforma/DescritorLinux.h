#pragma once
#include <unistd.h>

// Owns a file descriptor and closes it on every way out of a scope that has not handed it
// on. Fechar reports the close's own result, which matters after writing a file.
class TDescritor {
public:
  explicit TDescritor(int AFd = -1) : FFd(AFd) {}
  ~TDescritor() {
    if (FFd >= 0) ::close(FFd);
  }
  TDescritor(const TDescritor&) = delete;
  TDescritor& operator=(const TDescritor&) = delete;

  int Get() const { return FFd; }

  int Soltar() {
    const int d = FFd;
    FFd = -1;
    return d;
  }

  int Fechar() { return ::close(Soltar()); }

private:
  int FFd;
};
