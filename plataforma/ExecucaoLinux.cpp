#include "plataforma/DescritorLinux.h"
#include "plataforma/Execucao.h"

#include <fcntl.h>
#include <linux/close_range.h>
#include <signal.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "plataforma/Texto.h"

extern char** environ;

namespace fs = std::filesystem;

namespace {

// An executable found in the folders of PATH, or empty.
fs::path ProcurarNoPath(const std::string& ANome) {
  const char* path = std::getenv("PATH");
  std::string pastas = path ? path : "/usr/local/bin:/usr/bin:/bin";
  std::size_t inicio = 0;
  while (inicio <= pastas.size()) {
    std::size_t fim = pastas.find(':', inicio);
    if (fim == std::string::npos) fim = pastas.size();
    const std::string pasta = pastas.substr(inicio, fim - inicio);
    if (!pasta.empty()) {
      const fs::path candidato = fs::path(pasta) / ANome;
      std::error_code ec;
      if (fs::is_regular_file(candidato, ec) && access(candidato.c_str(), X_OK) == 0) return candidato;
    }
    inicio = fim + 1;
  }
  return {};
}

bool EhExecutavelWindows(const fs::path& AArquivo) {
  return TTexto::IguaisSemCaixa(AArquivo.extension().string(), ".exe");
}

// The command line that opens the file, or empty when nothing on this system can.
std::vector<std::string> LinhaDeComando(const fs::path& AArquivo) {
  if (EhExecutavelWindows(AArquivo)) {
    const fs::path wine = ProcurarNoPath("wine");
    if (!wine.empty()) return {wine.string(), AArquivo.string()};
  } else if (access(AArquivo.c_str(), X_OK) == 0) {
    return {AArquivo.string()};
  }
  const fs::path abridor = ProcurarNoPath("xdg-open");
  if (abridor.empty()) return {};
  return {abridor.string(), AArquivo.string()};
}

void EscreverErro(int ADescritor, int AErro) { [[maybe_unused]] ssize_t n = write(ADescritor, &AErro, sizeof AErro); }

// Runs in the grandchild, after fork in a possibly multi-threaded process: only
// async-signal-safe calls from here to exec.
[[noreturn]] void ExecutarNoNeto(char* const* AArgv, int AErro, const sigset_t& AMascara) {
  const int nulo = open("/dev/null", O_RDWR);
  if (nulo >= 0) {
    dup2(nulo, 0);
    dup2(nulo, 1);
    dup2(nulo, 2);
    if (nulo > 2) close(nulo);
  }
  // Descriptors the caller left inheritable (the display connection, sockets) must not
  // leak into the program; the error pipe closes itself on a successful exec.
  syscall(SYS_close_range, 3U, ~0U, CLOSE_RANGE_CLOEXEC);
  signal(SIGPIPE, SIG_DFL);
  signal(SIGCHLD, SIG_DFL);
  sigprocmask(SIG_SETMASK, &AMascara, nullptr);
  execve(AArgv[0], AArgv, environ);
  EscreverErro(AErro, errno);
  _exit(127);
}

}  // namespace

TStatus IniciarArquivoDesanexado(const fs::path& AArquivo) {
  const auto falha = [&AArquivo](const std::string& AMotivo) {
    return TStatus::Falha("não foi possível iniciar " + AArquivo.string() + ": " + AMotivo);
  };
  std::error_code ec;
  // An absolute path can never be taken for an option of wine or xdg-open.
  const fs::path arquivo = fs::absolute(AArquivo, ec);
  if (ec) return falha(ec.message());

  std::vector<std::string> linha = LinhaDeComando(arquivo);
  if (linha.empty()) return falha("nenhum programa o abre");
  std::vector<char*> argv;
  for (auto& a : linha) argv.push_back(a.data());
  argv.push_back(nullptr);
  sigset_t vazia;
  sigemptyset(&vazia);

  int pontas[2];
  if (pipe2(pontas, O_CLOEXEC) != 0) return falha(std::strerror(errno));
  TDescritor leitura(pontas[0]), escrita(pontas[1]);

  // Two forks: the intermediate child starts a new session and ends at once, so the
  // program is nobody's child here and leaves no zombie behind. The children leave by
  // _exit: no destructor of this frame runs in them.
  const pid_t filho = fork();
  if (filho < 0) return falha(std::strerror(errno));
  if (filho == 0) {
    close(leitura.Get());
    setsid();
    const pid_t neto = fork();
    if (neto == 0) ExecutarNoNeto(argv.data(), escrita.Get(), vazia);
    if (neto < 0) EscreverErro(escrita.Get(), errno);
    _exit(neto < 0 ? 1 : 0);
  }

  escrita.Fechar();
  int estado = 0;
  while (waitpid(filho, &estado, 0) < 0 && errno == EINTR) {
  }
  // The pipe reaches end of file once the exec succeeded; an error number means it failed.
  int codigo = 0;
  ssize_t lidos;
  do {
    lidos = read(leitura.Get(), &codigo, sizeof codigo);
  } while (lidos < 0 && errno == EINTR);
  if (lidos == 0) return StatusOk();
  return falha(lidos == sizeof codigo ? std::strerror(codigo) : "o processo não começou");
}
