#include <windows.h>

#include "plataforma/AlcaWindows.h"
#include "plataforma/ProtecaoWindows.h"
#include "plataforma/TextoWindows.h"
#include "plataforma/motor/Biblioteca.h"

namespace {

// A damaged or foreign file would make the system show its own error box and wait for a
// person; the start-up wants the error code instead.
class TSemCaixaDeErro {
public:
  TSemCaixaDeErro() { SetThreadErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX, &FAnterior); }
  ~TSemCaixaDeErro() { SetThreadErrorMode(FAnterior, nullptr); }
  TSemCaixaDeErro(const TSemCaixaDeErro&) = delete;
  TSemCaixaDeErro& operator=(const TSemCaixaDeErro&) = delete;

private:
  DWORD FAnterior = 0;
};

// Neither changeable by others nor owned by anyone but the user, SYSTEM or the Administrators.
// The object is opened as itself: a link in place of the library or its folder is refused.
bool SoDoUsuario(const std::filesystem::path& ACaminho) {
  TAlca objeto(CreateFileW(ACaminho.c_str(), READ_CONTROL, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                           nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
  BY_HANDLE_FILE_INFORMATION info{};
  if (!objeto.Valida() || !GetFileInformationByHandle(objeto.Get(), &info) ||
      (info.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT))
    return false;
  const auto acesso = JulgarAcesso(objeto.Get());
  return acesso && acesso->DonoConfiavel && !acesso->Aberto;
}

}  // namespace

bool CarregarBiblioteca(const std::filesystem::path& ACaminho, TErroDeCarga& AErro) {
  const TSemCaixaDeErro semCaixa;
  if (LoadLibraryW(ACaminho.c_str())) return true;
  const DWORD erro = GetLastError();
  AErro.Codigo = static_cast<int>(erro);
  AErro.Descricao = MensagemDoSistema(erro);
  return false;
}

bool ProtegidoDeOutrosUsuarios(const std::filesystem::path& AArquivo) {
  const std::filesystem::path pasta = AArquivo.has_parent_path() ? AArquivo.parent_path() : ".";
  return SoDoUsuario(AArquivo) && SoDoUsuario(pasta);
}
