/*
 * Linux half of the file layer, over POSIX calls. Files and folders are created with an explicit
 * mode (0644, 0755 or 0700), so the umask can only narrow them. Descriptors sit in TDescritor
 * guards that let go only on success. GravarTudo writes a fresh O_EXCL temporary, syncs and closes
 * it, then renames it into place. The protected-folder check judges a folder, and narrows it when
 * needed, through one opened descriptor.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string_view>

#include "plataforma/Arquivos.h"
#include "plataforma/DescritorLinux.h"

namespace fs = std::filesystem;

namespace {

std::string Mensagem(const std::string& AOperacao, const fs::path& ACaminho, int AErro) {
  return AOperacao + " " + ACaminho.string() + ": " + std::strerror(AErro);
}

// The modes asked of the system. The umask only takes bits away, so a file or folder is
// never more open than this, whatever the umask; a stricter one is the user's choice.
constexpr mode_t kModoPasta = 0755;
// Only Executavel gets execute bits; any other value gives 0644.
mode_t ModoDoArquivo(TModoArquivo AModo) { return AModo == TModoArquivo::Executavel ? 0755 : 0644; }

bool GravarTodos(int AFd, const std::uint8_t* ADados, std::size_t AN) {
  while (AN > 0) {
    // write may take fewer bytes than asked or be interrupted, so the loop runs until everything
    // is written and retries on EINTR.
    ssize_t g = ::write(AFd, ADados, AN);
    if (g < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    ADados += g;
    AN -= std::size_t(g);
  }
  return true;
}

}  // namespace

// ---------------------------------------------------------------- TArquivoLeitura

TResultado<TArquivoLeitura> TArquivoLeitura::Criar(const fs::path& ACaminho) {
  using R = TResultado<TArquivoLeitura>;
  // Without O_NONBLOCK, opening a named pipe would wait for a writer; such files are
  // refused below anyway, as only regular files have contents to read at positions.
  TDescritor fd(::open(ACaminho.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
  if (fd.Get() < 0) return R::Falha(Mensagem("não foi possível abrir", ACaminho, errno));
  struct stat st {};
  if (::fstat(fd.Get(), &st) != 0) return R::Falha(Mensagem("não foi possível ler", ACaminho, errno));
  // A directory opens successfully with O_RDONLY, so it is rejected here with the EISDIR message.
  if (S_ISDIR(st.st_mode)) return R::Falha(Mensagem("não foi possível abrir", ACaminho, EISDIR));
  if (!S_ISREG(st.st_mode)) return R::Falha(ACaminho.string() + " não é um arquivo comum");
  // The size is fixed when the file is opened, and later reads are clamped to it.
  return R::Sucesso(TArquivoLeitura(fd.Soltar(), std::uint64_t(st.st_size)));
}

void TArquivoLeitura::Fechar() { ::close(FDescritor); }

TResultado<std::size_t> TArquivoLeitura::LerNoSistema(std::uint64_t APosicao, std::uint8_t* ADestino,
                                                      std::size_t ATamanho) const {
  std::size_t lidos = 0;
  while (lidos < ATamanho) {
    // pread carries its own offset and leaves the descriptor's position untouched, so reads at
    // scattered positions need no seek.
    ssize_t n = ::pread(FDescritor, ADestino + lidos, ATamanho - lidos, off_t(APosicao + lidos));
    if (n < 0) {
      if (errno == EINTR) continue;
      return TResultado<std::size_t>::Falha(std::string("erro de leitura: ") + std::strerror(errno));
    }
    if (n == 0) break;  // the file shrank since it was opened
    lidos += std::size_t(n);
  }
  return TResultado<std::size_t>::Sucesso(lidos);
}

// ---------------------------------------------------------------- TArquivos

TStatus TArquivos::GravarTudo(const fs::path& ACaminho, const TBytes& ADados, TModoArquivo AModo) {
  const fs::path temporario = CaminhoDoTemporario(ACaminho);
  // O_EXCL fails rather than reuse an existing name, so a leftover temporary or one from a
  // concurrent writer is never written into.
  TDescritor fd(::open(temporario.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, ModoDoArquivo(AModo)));
  if (fd.Get() < 0) return TStatus::Falha(Mensagem("não foi possível gravar", ACaminho, errno));
  // fsync comes before the rename so that the new contents are on disk before the name points at
  // them.
  if (!GravarTodos(fd.Get(), ADados.data(), ADados.size()) || ::fsync(fd.Get()) != 0) {
    // errno is saved first because the cleanup unlink could overwrite it.
    const int erro = errno;
    ::unlink(temporario.c_str());
    return TStatus::Falha(Mensagem("não foi possível gravar", ACaminho, erro));
  }
  if (fd.Fechar() != 0) {
    const int erro = errno;
    ::unlink(temporario.c_str());
    return TStatus::Falha(Mensagem("não foi possível gravar", ACaminho, erro));
  }
  // rename replaces the target atomically within one file system, and that holds here because the
  // temporary sits in the target's folder.
  if (::rename(temporario.c_str(), ACaminho.c_str()) != 0) {
    const int erro = errno;
    ::unlink(temporario.c_str());
    return TStatus::Falha(Mensagem("não foi possível gravar", ACaminho, erro));
  }
  return StatusOk();
}

TStatus TArquivos::Anexar(const fs::path& ACaminho, const std::string& ATexto) {
  TDescritor fd(
      ::open(ACaminho.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, ModoDoArquivo(TModoArquivo::Comum)));
  if (fd.Get() < 0) return TStatus::Falha(Mensagem("não foi possível gravar", ACaminho, errno));
  // O_APPEND places each write at the current end of the file, even when other processes append
  // too.
  if (!GravarTodos(fd.Get(), reinterpret_cast<const std::uint8_t*>(ATexto.data()), ATexto.size()) || fd.Fechar() != 0)
    return TStatus::Falha(Mensagem("não foi possível gravar", ACaminho, errno));
  return StatusOk();
}

TStatus TArquivos::CriarPasta(const fs::path& ACaminho) {
  if (::mkdir(ACaminho.c_str(), kModoPasta) != 0)
    return TStatus::Falha(Mensagem("não foi possível criar", ACaminho, errno));
  return StatusOk();
}

TStatus TArquivos::CriarPastas(const fs::path& ACaminho) {
  // Folder by folder from the root, as create_directories does, but with our own mode instead
  // of 0777 less the umask.
  fs::path atual;
  for (const fs::path& parte : ACaminho) {
    atual /= parte;
    // EEXIST also covers a component that is a file, and the final ExistePasta check catches that
    // case as ENOTDIR. For "/a/b" the parts are "/", "a" and "b", and mkdir("/") simply reports
    // EEXIST.
    if (parte.empty() || ::mkdir(atual.c_str(), kModoPasta) == 0 || errno == EEXIST) continue;
    return TStatus::Falha(Mensagem("não foi possível criar", atual, errno));
  }
  if (!ExistePasta(ACaminho)) return TStatus::Falha(Mensagem("não foi possível criar", ACaminho, ENOTDIR));
  return StatusOk();
}

TStatus TArquivos::PrepararPastaProtegida(const fs::path& ACaminho) {
  if (::mkdir(ACaminho.c_str(), kModoPasta) != 0 && errno != EEXIST)
    return TStatus::Falha(Mensagem("não foi possível criar", ACaminho, errno));
  // Judged and closed through one descriptor, so the folder looked at is the folder changed;
  // O_NOFOLLOW refuses a symbolic link planted in its place.
  TDescritor fd(::open(ACaminho.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
  if (fd.Get() < 0) return TStatus::Falha(Mensagem("não foi possível abrir a pasta", ACaminho, errno));
  struct stat st {};
  if (::fstat(fd.Get(), &st) != 0) return TStatus::Falha(Mensagem("não foi possível ler", ACaminho, errno));
  // A folder owned by root passes as the administrator's, but only when neither group nor others
  // may write it.
  const bool nossa = st.st_uid == ::geteuid();
  // When an open folder is ours, it is narrowed below by clearing only the group and other write
  // bits, so 0775 becomes 0755.
  const bool aberta = (st.st_mode & (S_IWGRP | S_IWOTH)) != 0;
  if (aberta && !nossa)
    return TStatus::Falha("a pasta " + ACaminho.string() + " pode ser alterada por outros usuários");
  if (!nossa && st.st_uid != 0) return TStatus::Falha(ACaminho.string() + " pertence a outro usuário");
  // Ours and too open: left so by an earlier start under umask 002, or by hand.
  if (aberta && ::fchmod(fd.Get(), st.st_mode & 07777 & ~mode_t(S_IWGRP | S_IWOTH)) != 0)
    return TStatus::Falha(Mensagem("não foi possível fechar", ACaminho, errno));
  return StatusOk();
}

TStatus TArquivos::PrepararPastaPropria(const fs::path& ACaminho) {
  // 0700 gives a new folder to the user alone. An existing folder keeps its mode, and only its
  // type and owner are checked.
  if (::mkdir(ACaminho.c_str(), 0700) != 0 && errno != EEXIST)
    return TStatus::Falha(Mensagem("não foi possível criar", ACaminho, errno));
  struct stat st {};
  // lstat is used instead of stat, so a symbolic link in the folder's place is seen as a link and
  // fails the directory test.
  if (::lstat(ACaminho.c_str(), &st) != 0) return TStatus::Falha(Mensagem("não foi possível ler", ACaminho, errno));
  if (!S_ISDIR(st.st_mode)) return TStatus::Falha(ACaminho.string() + " não é uma pasta");
  if (st.st_uid != ::geteuid()) return TStatus::Falha(ACaminho.string() + " pertence a outro usuário");
  return StatusOk();
}

TStatus TArquivos::Renomear(const fs::path& ADe, const fs::path& APara) {
  if (::rename(ADe.c_str(), APara.c_str()) != 0)
    return TStatus::Falha(Mensagem("não foi possível renomear", ADe, errno) + " -> " + APara.string());
  return StatusOk();
}

std::FILE* TArquivos::AbrirFluxo(const fs::path& ACaminho, const char* AModo) {
  // fopen would create the file with 0666 less the umask; the same flags through open(2) give
  // it our mode.
  const std::string_view modo(AModo ? AModo : "");
  // fopen's mode letters become open(2) flags: "w+" gives O_RDWR|O_CREAT|O_TRUNC and "a" gives
  // O_WRONLY|O_CREAT|O_APPEND. An 'x' adds O_EXCL, and a mode that does not start with r, w or a
  // fails with EINVAL.
  const bool maisLeitura = modo.find('+') != std::string_view::npos;
  int flags = O_CLOEXEC;
  switch (modo.empty() ? '\0' : modo.front()) {
    case 'r':
      flags |= maisLeitura ? O_RDWR : O_RDONLY;
      break;
    case 'w':
      flags |= (maisLeitura ? O_RDWR : O_WRONLY) | O_CREAT | O_TRUNC;
      break;
    case 'a':
      flags |= (maisLeitura ? O_RDWR : O_WRONLY) | O_CREAT | O_APPEND;
      break;
    default:
      errno = EINVAL;
      return nullptr;
  }
  if (modo.find('x') != std::string_view::npos) flags |= O_EXCL;
  TDescritor fd(::open(ACaminho.c_str(), flags, ModoDoArquivo(TModoArquivo::Comum)));
  if (fd.Get() < 0) return nullptr;
  // fdopen takes the same mode string. On success the stream owns the descriptor and fclose will
  // close it, so the guard lets go; on failure the guard closes it.
  std::FILE* fluxo = ::fdopen(fd.Get(), AModo);
  if (fluxo) fd.Soltar();
  return fluxo;
}

fs::path TArquivos::CaminhoDoExecutavel() {
  std::error_code e;
  // /proc/self/exe is a link to the running executable; the result is an empty path when it cannot
  // be read.
  fs::path p = fs::read_symlink("/proc/self/exe", e);
  return e ? fs::path() : p;
}
