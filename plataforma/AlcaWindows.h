#pragma once
#include <windows.h>

// Owns a kernel handle (file, process, snapshot) and closes it on every way out of a scope
// that has not handed it on. Both "no handle" values of the API count as empty.
class TAlca {
public:
  explicit TAlca(HANDLE AAlca = nullptr) : FAlca(AAlca) {}
  ~TAlca() {
    if (Valida()) CloseHandle(FAlca);
  }
  TAlca(const TAlca&) = delete;
  TAlca& operator=(const TAlca&) = delete;

  HANDLE Get() const { return FAlca; }
  bool Valida() const { return FAlca != nullptr && FAlca != INVALID_HANDLE_VALUE; }

  HANDLE Soltar() {
    HANDLE a = FAlca;
    FAlca = nullptr;
    return a;
  }

  // The close's own result, which matters after writing a file.
  bool Fechar() { return Valida() ? CloseHandle(Soltar()) != 0 : true; }

private:
  HANDLE FAlca;
};
