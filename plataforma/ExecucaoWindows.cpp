#include "plataforma/Execucao.h"

#include <windows.h>

#include <objbase.h>
#include <shellapi.h>

#include "plataforma/CaminhoUtf8.h"
#include "plataforma/TextoWindows.h"

namespace fs = std::filesystem;

namespace {

// The shell may hand the start to a COM server (file associations); it asks for COM on the
// calling thread. Set up here and undone at the end, unless the thread had it already in
// another mode, in which case the shell works with what is there.
class TComDaThread {
public:
  TComDaThread() : FIniciado(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE))) {}
  ~TComDaThread() {
    if (FIniciado) CoUninitialize();
  }
  TComDaThread(const TComDaThread&) = delete;
  TComDaThread& operator=(const TComDaThread&) = delete;

private:
  bool FIniciado;
};

}  // namespace

TStatus IniciarArquivoDesanexado(const fs::path& AArquivo) {
  TComDaThread com;
  // The shell opens the file the way a double click would: a program runs in a process of
  // its own, anything else goes to its associated program. No command string is built, so
  // no character of the name is interpreted; no dialog is shown on failure.
  SHELLEXECUTEINFOW info{};
  info.cbSize = sizeof(info);
  info.fMask = SEE_MASK_NOASYNC | SEE_MASK_FLAG_NO_UI;
  info.lpFile = AArquivo.c_str();
  info.nShow = SW_SHOWNORMAL;
  if (ShellExecuteExW(&info)) return StatusOk();
  return TStatus::Falha("não foi possível iniciar " + Utf8DoCaminho(AArquivo) + ": " +
                        MensagemDoSistema(GetLastError()));
}
