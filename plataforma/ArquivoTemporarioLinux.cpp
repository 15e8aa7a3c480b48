/*
 * Linux side of the temporary file. mkstemp picks a unique name in the folder and opens it, and
 * TImpl keeps the path and the descriptor. Gravar writes through that descriptor, and Concluir
 * widens the mode, syncs when asked and closes. Remover closes the descriptor if it is still held
 * and unlinks the file. SincronizarSistemaDeArquivos lets a caller sync once per file system
 * instead of once per file.
 */
#include "plataforma/ArquivoTemporario.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "plataforma/DescritorLinux.h"

namespace fs = std::filesystem;

namespace {

std::string TextoErrno() { return std::strerror(errno); }

}  // namespace

struct TArquivoTemporario::TImpl {
  TImpl(fs::path ACaminho, int AFd) : Caminho(std::move(ACaminho)), Fd(AFd) {}
  fs::path Caminho;
  TDescritor Fd;
};

TResultado<TArquivoTemporario> TArquivoTemporario::Criar(const fs::path& APasta) {
  // mkstemp replaces the six X's in place, so it needs a writable buffer and the path is copied
  // into a string. An empty folder means the current one.
  std::string modelo = (APasta.empty() ? fs::path(".") : APasta) / ".extraindo-XXXXXX";
  TDescritor fd(::mkstemp(modelo.data()));
  if (fd.Get() < 0)
    return TResultado<TArquivoTemporario>::Falha("não foi possível criar arquivo em " + APasta.string() + ": " +
                                                 TextoErrno());
  // The local guard hands the descriptor to TImpl only once creation has succeeded.
  auto impl = std::make_unique<TImpl>(fs::path(modelo), fd.Soltar());
  return TResultado<TArquivoTemporario>::Sucesso(TArquivoTemporario(std::move(impl)));
}

TArquivoTemporario::TArquivoTemporario(std::unique_ptr<TImpl> AImpl) : FImpl(std::move(AImpl)) {}
TArquivoTemporario::TArquivoTemporario(TArquivoTemporario&&) noexcept = default;
TArquivoTemporario& TArquivoTemporario::operator=(TArquivoTemporario&&) noexcept = default;
TArquivoTemporario::~TArquivoTemporario() = default;

const fs::path& TArquivoTemporario::Caminho() const { return FImpl->Caminho; }

TStatus TArquivoTemporario::Gravar(const char* ADados, std::size_t ATamanho) {
  while (ATamanho > 0) {
    // write may accept fewer bytes than asked. The loop advances by what was taken and retries
    // when interrupted by EINTR.
    const ssize_t n = ::write(FImpl->Fd.Get(), ADados, ATamanho);
    if (n < 0) {
      if (errno == EINTR) continue;
      return TStatus::Falha(TextoErrno());
    }
    ADados += n;
    ATamanho -= std::size_t(n);
  }
  return StatusOk();
}

TStatus TArquivoTemporario::Concluir(bool ASincronizar) {
  // mkstemp creates the file for its owner alone; an installed program is readable by all.
  if (::fchmod(FImpl->Fd.Get(), 0644) != 0 || (ASincronizar && ::fsync(FImpl->Fd.Get()) != 0) ||
      FImpl->Fd.Fechar() != 0)
    return TStatus::Falha(TextoErrno());
  return StatusOk();
}

void TArquivoTemporario::Remover() {
  // Concluir may already have closed the descriptor, so only one still held is closed before the
  // unlink.
  if (FImpl->Fd.Get() >= 0) FImpl->Fd.Fechar();
  ::unlink(FImpl->Caminho.c_str());
}

TStatus SincronizarSistemaDeArquivos(const fs::path& APasta) {
  TDescritor fd(::open(APasta.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  // syncfs flushes every file on the file system holding the folder, which covers files concluded
  // with ASincronizar false.
  if (fd.Get() < 0 || ::syncfs(fd.Get()) != 0) return TStatus::Falha(TextoErrno());
  return StatusOk();
}
