#include <fcntl.h>
#include <io.h>

#include <aclapi.h>

#include <memory>

#include "plataforma/AlcaWindows.h"
#include "plataforma/Arquivos.h"
#include "plataforma/CaminhoUtf8.h"
#include "plataforma/ProtecaoWindows.h"
#include "plataforma/TextoWindows.h"

namespace fs = std::filesystem;

namespace {

std::string Mensagem(const std::string& AOperacao, const fs::path& ACaminho, DWORD AErro) {
  return AOperacao + " " + Utf8DoCaminho(ACaminho) + ": " + MensagemDoSistema(AErro);
}

// The reader's descriptor is a C runtime descriptor over the Windows handle: the class keeps
// an int on every system, and _get_osfhandle gives the handle back for positioned reads.
HANDLE AlcaDoDescritor(int ADescritor) { return reinterpret_cast<HANDLE>(_get_osfhandle(ADescritor)); }

bool GravarTodos(HANDLE AArquivo, const std::uint8_t* ADados, std::size_t ATamanho) {
  while (ATamanho > 0) {
    const DWORD bloco = DWORD(std::min<std::size_t>(ATamanho, 1u << 30));
    DWORD gravados = 0;
    if (!WriteFile(AArquivo, ADados, bloco, &gravados, nullptr)) return false;
    ADados += gravados;
    ATamanho -= gravados;
  }
  return true;
}

}  // namespace

// ---------------------------------------------------------------- TArquivoLeitura

TResultado<TArquivoLeitura> TArquivoLeitura::Criar(const fs::path& ACaminho) {
  using R = TResultado<TArquivoLeitura>;
  // Shared with every reader, writer and deleter, as a file opened by another program
  // for reading must not stop it from being replaced.
  TAlca arquivo(CreateFileW(ACaminho.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                            nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
  if (!arquivo.Valida()) return R::Falha(Mensagem("não foi possível abrir", ACaminho, GetLastError()));
  BY_HANDLE_FILE_INFORMATION info{};
  if (!GetFileInformationByHandle(arquivo.Get(), &info))
    return R::Falha(Mensagem("não foi possível ler", ACaminho, GetLastError()));
  if (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
    return R::Falha(Mensagem("não foi possível abrir", ACaminho, ERROR_DIRECTORY));
  if (GetFileType(arquivo.Get()) != FILE_TYPE_DISK)
    return R::Falha(Utf8DoCaminho(ACaminho) + " não é um arquivo comum");
  const std::uint64_t tamanho = (std::uint64_t(info.nFileSizeHigh) << 32) | info.nFileSizeLow;
  const int descritor = _open_osfhandle(reinterpret_cast<intptr_t>(arquivo.Get()), _O_RDONLY);
  if (descritor < 0) return R::Falha(Mensagem("não foi possível abrir", ACaminho, ERROR_TOO_MANY_OPEN_FILES));
  arquivo.Soltar();  // _close now owns it
  return R::Sucesso(TArquivoLeitura(descritor, tamanho));
}

void TArquivoLeitura::Fechar() { _close(FDescritor); }

TResultado<std::size_t> TArquivoLeitura::LerNoSistema(std::uint64_t APosicao, std::uint8_t* ADestino,
                                                      std::size_t ATamanho) const {
  std::size_t lidos = 0;
  while (lidos < ATamanho) {
    // The offset travels with each read, so the handle has no shared position to move.
    const std::uint64_t posicao = APosicao + lidos;
    OVERLAPPED onde{};
    onde.Offset = DWORD(posicao);
    onde.OffsetHigh = DWORD(posicao >> 32);
    const DWORD pedido = DWORD(std::min<std::size_t>(ATamanho - lidos, 1u << 30));
    DWORD n = 0;
    if (!ReadFile(AlcaDoDescritor(FDescritor), ADestino + lidos, pedido, &n, &onde)) {
      const DWORD erro = GetLastError();
      if (erro == ERROR_HANDLE_EOF) break;
      return TResultado<std::size_t>::Falha("erro de leitura: " + MensagemDoSistema(erro));
    }
    if (n == 0) break;  // the file shrank since it was opened
    lidos += n;
  }
  return TResultado<std::size_t>::Sucesso(lidos);
}

// ---------------------------------------------------------------- TArquivos

// Windows has no mode bits: a new file or folder takes the access rules of its folder.
TStatus TArquivos::GravarTudo(const fs::path& ACaminho, const TBytes& ADados, TModoArquivo) {
  const fs::path temporario = CaminhoDoTemporario(ACaminho);
  TAlca arquivo(CreateFileW(temporario.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!arquivo.Valida()) return TStatus::Falha(Mensagem("não foi possível gravar", ACaminho, GetLastError()));
  auto falhar = [&](DWORD AErro) {
    arquivo.Fechar();
    DeleteFileW(temporario.c_str());
    return TStatus::Falha(Mensagem("não foi possível gravar", ACaminho, AErro));
  };
  if (!GravarTodos(arquivo.Get(), ADados.data(), ADados.size()) || !FlushFileBuffers(arquivo.Get()))
    return falhar(GetLastError());
  if (!arquivo.Fechar()) return falhar(GetLastError());
  if (!MoveFileExW(temporario.c_str(), ACaminho.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
    return falhar(GetLastError());
  return StatusOk();
}

TStatus TArquivos::Anexar(const fs::path& ACaminho, const std::string& ATexto) {
  TAlca arquivo(CreateFileW(ACaminho.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ, nullptr, OPEN_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!arquivo.Valida()) return TStatus::Falha(Mensagem("não foi possível gravar", ACaminho, GetLastError()));
  if (!GravarTodos(arquivo.Get(), reinterpret_cast<const std::uint8_t*>(ATexto.data()), ATexto.size()) ||
      !arquivo.Fechar())
    return TStatus::Falha(Mensagem("não foi possível gravar", ACaminho, GetLastError()));
  return StatusOk();
}

TStatus TArquivos::CriarPasta(const fs::path& ACaminho) {
  if (!CreateDirectoryW(ACaminho.c_str(), nullptr))
    return TStatus::Falha(Mensagem("não foi possível criar", ACaminho, GetLastError()));
  return StatusOk();
}

TStatus TArquivos::CriarPastas(const fs::path& ACaminho) {
  std::error_code e;
  fs::create_directories(ACaminho, e);
  if (e) return TStatus::Falha("não foi possível criar " + Utf8DoCaminho(ACaminho) + ": " + e.message());
  return StatusOk();
}

// A folder made here is closed to others from the start: one made open and closed afterwards
// could have a file planted in it in between. One of ours left open (by an earlier release, by
// hand) is closed; one of another owner that others may change, a junction in its place, or a
// file, is refused.
TStatus TArquivos::PrepararPastaProtegida(const fs::path& ACaminho) {
  auto protegido = TDescritorProtegido::Criar();
  if (!protegido) return TStatus::Falha(protegido.Erro());
  if (!CreateDirectoryW(ACaminho.c_str(), protegido->Atributos()) && GetLastError() != ERROR_ALREADY_EXISTS)
    return TStatus::Falha(Mensagem("não foi possível criar", ACaminho, GetLastError()));
  // Judged and closed through one handle, so the folder looked at is the folder changed; a
  // junction or link is opened as itself, not followed.
  const auto abrir = [&](DWORD AAcesso) {
    return CreateFileW(ACaminho.c_str(), AAcesso, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                       OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
  };
  HANDLE alca = abrir(READ_CONTROL | WRITE_DAC);
  // Only the owner (or whom the list allows) may change the list; anyone may still read it.
  if (alca == INVALID_HANDLE_VALUE && GetLastError() == ERROR_ACCESS_DENIED) alca = abrir(READ_CONTROL);
  TAlca pasta(alca);
  if (!pasta.Valida()) return TStatus::Falha(Mensagem("não foi possível abrir a pasta", ACaminho, GetLastError()));
  BY_HANDLE_FILE_INFORMATION info{};
  if (!GetFileInformationByHandle(pasta.Get(), &info))
    return TStatus::Falha(Mensagem("não foi possível ler", ACaminho, GetLastError()));
  if (!(info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) || (info.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT))
    return TStatus::Falha(Utf8DoCaminho(ACaminho) + " não é uma pasta");
  const auto acesso = JulgarAcesso(pasta.Get());
  if (!acesso) return TStatus::Falha(Utf8DoCaminho(ACaminho) + ": " + acesso.Erro());
  if (acesso->Aberto && !acesso->DoUsuario)
    return TStatus::Falha("a pasta " + Utf8DoCaminho(ACaminho) + " pode ser alterada por outros usuários");
  if (!acesso->DonoConfiavel) return TStatus::Falha(Utf8DoCaminho(ACaminho) + " pertence a outro usuário");
  if (acesso->Aberto) {
    if (auto fechada = protegido->Aplicar(pasta.Get()); !fechada)
      return TStatus::Falha("não foi possível fechar " + Utf8DoCaminho(ACaminho) + ": " + fechada.Erro());
  }
  return StatusOk();
}

TStatus TArquivos::PrepararPastaPropria(const fs::path& ACaminho) {
  if (!CreateDirectoryW(ACaminho.c_str(), nullptr) && GetLastError() != ERROR_ALREADY_EXISTS)
    return TStatus::Falha(Mensagem("não foi possível criar", ACaminho, GetLastError()));
  const DWORD atributos = GetFileAttributesW(ACaminho.c_str());
  if (atributos == INVALID_FILE_ATTRIBUTES)
    return TStatus::Falha(Mensagem("não foi possível ler", ACaminho, GetLastError()));
  // A junction or symbolic link in place of the folder could lead the writes elsewhere.
  if (!(atributos & FILE_ATTRIBUTE_DIRECTORY) || (atributos & FILE_ATTRIBUTE_REPARSE_POINT))
    return TStatus::Falha(Utf8DoCaminho(ACaminho) + " não é uma pasta");

  PSID dono = nullptr;
  PSECURITY_DESCRIPTOR descritor = nullptr;
  const DWORD erro = GetNamedSecurityInfoW(ACaminho.c_str(), SE_FILE_OBJECT, OWNER_SECURITY_INFORMATION, &dono, nullptr,
                                           nullptr, nullptr, &descritor);
  if (erro != ERROR_SUCCESS) return TStatus::Falha(Mensagem("não foi possível ler", ACaminho, erro));
  std::unique_ptr<void, decltype(&LocalFree)> liberar(descritor, &LocalFree);
  const auto usuario = UsuarioDoProcesso();
  if (!usuario) return TStatus::Falha(Mensagem("não foi possível ler", ACaminho, GetLastError()));
  const PSID eu = reinterpret_cast<TOKEN_USER*>(usuario.get())->User.Sid;
  if (!dono || !EqualSid(dono, eu)) return TStatus::Falha(Utf8DoCaminho(ACaminho) + " pertence a outro usuário");
  return StatusOk();
}

TStatus TArquivos::Renomear(const fs::path& ADe, const fs::path& APara) {
  if (!MoveFileExW(ADe.c_str(), APara.c_str(), MOVEFILE_REPLACE_EXISTING))
    return TStatus::Falha(Mensagem("não foi possível renomear", ADe, GetLastError()) + " -> " + Utf8DoCaminho(APara));
  return StatusOk();
}

std::FILE* TArquivos::AbrirFluxo(const fs::path& ACaminho, const char* AModo) {
  return _wfopen(ACaminho.c_str(), Utf8ParaLargo(AModo).c_str());
}

fs::path TArquivos::CaminhoDoExecutavel() {
  std::wstring caminho(MAX_PATH, L'\0');
  for (;;) {
    const DWORD n = GetModuleFileNameW(nullptr, caminho.data(), DWORD(caminho.size()));
    if (n == 0) return {};
    if (n < caminho.size()) {
      caminho.resize(n);
      return fs::path(caminho);
    }
    caminho.resize(caminho.size() * 2);  // truncated: long paths exceed MAX_PATH
  }
}
