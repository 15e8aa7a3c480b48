#include "plataforma/Processos.h"

#include "plataforma/DescritorLinux.h"

#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <thread>

#include "plataforma/Texto.h"

namespace fs = std::filesystem;

namespace {

// ---------------------------------------------------------------------------------------
// Reading /proc

fs::path PastaDoProcesso(TIdProcesso AId) { return fs::path("/proc") / std::to_string(AId); }

// A process that ends while its files are read makes read(2) fail with ESRCH; a stream would
// throw from there, and a process ending during a snapshot is ordinary: it reads as empty.
std::string LerArquivoInteiro(const fs::path& ACaminho) {
  const TDescritor f(::open(ACaminho.c_str(), O_RDONLY | O_CLOEXEC));
  if (f.Get() < 0) return {};
  std::string texto;
  char bloco[4096];
  for (;;) {
    const ssize_t n = ::read(f.Get(), bloco, sizeof bloco);
    if (n == 0) return texto;
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return {};
    texto.append(bloco, std::size_t(n));
  }
}

fs::path LerLink(const fs::path& ALink) {
  std::error_code ec;
  fs::path alvo = fs::read_symlink(ALink, ec);
  return ec ? fs::path() : alvo;
}

// Items of a NUL-separated /proc file (cmdline, environ).
std::vector<std::string> ItensSeparadosPorNulo(const std::string& ATexto) {
  std::vector<std::string> itens;
  std::size_t inicio = 0;
  while (inicio < ATexto.size()) {
    std::size_t fim = ATexto.find('\0', inicio);
    if (fim == std::string::npos) fim = ATexto.size();
    itens.push_back(ATexto.substr(inicio, fim - inicio));
    inicio = fim + 1;
  }
  return itens;
}

std::string VariavelDoProcesso(TIdProcesso AId, const std::string& ANome) {
  const std::string prefixo = ANome + "=";
  for (const auto& item : ItensSeparadosPorNulo(LerArquivoInteiro(PastaDoProcesso(AId) / "environ")))
    if (item.compare(0, prefixo.size(), prefixo) == 0) return item.substr(prefixo.size());
  return {};
}

// The prefix a Wine process runs in: its own WINEPREFIX, else Wine's default under its HOME.
fs::path PrefixoWineDoProcesso(TIdProcesso AId) {
  std::string prefixo = VariavelDoProcesso(AId, "WINEPREFIX");
  if (!prefixo.empty()) return prefixo;
  std::string home = VariavelDoProcesso(AId, "HOME");
  if (home.empty() && std::getenv("HOME")) home = std::getenv("HOME");
  return home.empty() ? fs::path() : fs::path(home) / ".wine";
}

// The entry of APasta named ANome, taken as it is when it exists, else the first entry
// whose name differs only in letter case (Windows names are case-insensitive).
fs::path EntradaSemCaixa(const fs::path& APasta, const std::string& ANome) {
  std::error_code ec;
  const fs::path exata = APasta / ANome;
  if (fs::exists(fs::symlink_status(exata, ec))) return exata;
  for (fs::directory_iterator it(APasta, ec), fim; !ec && it != fim; it.increment(ec))
    if (TTexto::IguaisSemCaixa(it->path().filename().string(), ANome)) return it->path();
  return exata;
}

// ---------------------------------------------------------------------------------------
// Process descriptors (pidfd): a kernel without them falls back to identifiers.

int AbrirDescritor(TIdProcesso AId) {
#ifdef SYS_pidfd_open
  return int(syscall(SYS_pidfd_open, AId, 0));
#else
  errno = ENOSYS;
  return -1;
#endif
}

bool SinalPeloDescritor(int ADescritor, int ASinal) {
#ifdef SYS_pidfd_send_signal
  return syscall(SYS_pidfd_send_signal, ADescritor, ASinal, nullptr, 0) == 0;
#else
  errno = ENOSYS;
  return false;
#endif
}

// An exited process stays in /proc as a zombie until its parent collects it.
bool EhZumbiOuAusente(TIdProcesso AId) {
  const std::string stat = LerArquivoInteiro(PastaDoProcesso(AId) / "stat");
  if (stat.empty()) return true;
  const std::size_t fimDoNome = stat.rfind(')');
  if (fimDoNome == std::string::npos || fimDoNome + 2 >= stat.size()) return true;
  const char estado = stat[fimDoNome + 2];
  return estado == 'Z' || estado == 'X';
}

}  // namespace

// ---------------------------------------------------------------------------------------
// Snapshot and image path

std::optional<std::vector<TEntradaProcesso>> InstantaneoDeProcessos() {
  DIR* dir = opendir("/proc");
  if (!dir) return std::nullopt;
  std::vector<TEntradaProcesso> lista;
  while (dirent* e = readdir(dir)) {
    char* fim = nullptr;
    const long id = std::strtol(e->d_name, &fim, 10);
    if (*e->d_name == '\0' || *fim != '\0' || id <= 0) continue;
    std::string nome = LerArquivoInteiro(PastaDoProcesso(TIdProcesso(id)) / "comm");
    if (!nome.empty() && nome.back() == '\n') nome.pop_back();
    lista.push_back({TIdProcesso(id), std::move(nome)});
  }
  closedir(dir);
  return lista;
}

TIdProcesso ProcessoAtual() { return TIdProcesso(getpid()); }

std::vector<std::string> ArgumentosDoProcessoAtual() {
  // Read whole: an argument may itself be empty, so the NUL separators are counted here
  // instead of being split away.
  const std::string texto = LerArquivoInteiro("/proc/self/cmdline");
  std::vector<std::string> argumentos;
  std::size_t inicio = 0;
  while (inicio < texto.size()) {
    const std::size_t fim = texto.find('\0', inicio);
    argumentos.push_back(texto.substr(inicio, (fim == std::string::npos ? texto.size() : fim) - inicio));
    if (fim == std::string::npos) break;
    inicio = fim + 1;
  }
  if (!argumentos.empty()) argumentos.erase(argumentos.begin());
  return argumentos;
}

bool EhCarregadorWine(const fs::path& AImagem) {
  const std::string nome = AImagem.filename().string();
  return nome == "wine" || nome == "wine64" || nome == "wine-preloader" || nome == "wine64-preloader";
}

fs::path CaminhoDaImagem(TIdProcesso AId) {
  if (AId <= 0) return {};
  const fs::path pasta = PastaDoProcesso(AId);
  fs::path imagem = LerLink(pasta / "exe");
  if (imagem.empty() || !EhCarregadorWine(imagem)) return imagem;

  // Wine rewrites the loader's argument area with the Windows program's path.
  const auto argumentos = ItensSeparadosPorNulo(LerArquivoInteiro(pasta / "cmdline"));
  if (argumentos.empty() || argumentos.front().empty()) return {};
  fs::path programa = CaminhoDoProgramaWine(argumentos.front(), PrefixoWineDoProcesso(AId));
  if (programa.empty() || programa.is_absolute()) return programa;
  const fs::path cwd = LerLink(pasta / "cwd");
  return cwd.empty() ? fs::path() : (cwd / programa).lexically_normal();
}

fs::path CaminhoDoProgramaWine(const std::string& ACaminho, const fs::path& APrefixo) {
  if (ACaminho.empty()) return {};
  const bool temUnidade = ACaminho.size() >= 3 && ACaminho[1] == ':' && (ACaminho[2] == '\\' || ACaminho[2] == '/') &&
                          ((ACaminho[0] >= 'A' && ACaminho[0] <= 'Z') || (ACaminho[0] >= 'a' && ACaminho[0] <= 'z'));
  if (!temUnidade) {
    // A Linux path as given to Wine (relative ones are the caller's to resolve).
    if (ACaminho.find('\\') != std::string::npos) return {};
    return fs::path(ACaminho).lexically_normal();
  }
  if (APrefixo.empty()) return {};

  std::error_code ec;
  const std::string unidade = std::string(1, TTexto::MinusculaAscii(ACaminho[0])) + ":";
  fs::path atual = fs::canonical(APrefixo / "dosdevices" / unidade, ec);
  if (ec) return {};
  std::size_t inicio = 3;
  while (inicio <= ACaminho.size()) {
    std::size_t fim = ACaminho.find_first_of("\\/", inicio);
    if (fim == std::string::npos) fim = ACaminho.size();
    const std::string parte = ACaminho.substr(inicio, fim - inicio);
    if (parte == "..") {
      atual = atual.parent_path();
    } else if (!parte.empty() && parte != ".") {
      atual = EntradaSemCaixa(atual, parte);
    }
    inicio = fim + 1;
  }
  return atual;
}

// ---------------------------------------------------------------------------------------
// Opened processes

TResultado<TProcessoAberto> TProcessoAberto::AbrirNoSistema(TIdProcesso AId) {
  using R = TResultado<TProcessoAberto>;
  const auto falha = [AId](int AErro) {
    return R::Falha("não foi possível abrir o processo " + std::to_string(AId) + ": " + std::strerror(AErro));
  };
  const int descritor = AbrirDescritor(AId);
  if (descritor >= 0) return R::Sucesso(TProcessoAberto(AId, descritor));
  if (errno != ENOSYS) return falha(errno);  // no such process, or not ours to see
  if (kill(AId, 0) != 0 && errno != EPERM) return falha(errno);
  return R::Sucesso(TProcessoAberto(AId, -1));
}

void TProcessoAberto::FecharDescritor(int ADescritor) { close(ADescritor); }

TStatus TProcessoAberto::TerminarNoSistema() {
  const auto falha = [this](int AErro) {
    return TStatus::Falha("não foi possível terminar o processo " + std::to_string(FId) + ": " + std::strerror(AErro));
  };
  if (FDescritor >= 0) {
    if (SinalPeloDescritor(FDescritor, SIGKILL)) return StatusOk();
    if (errno == ESRCH) return StatusOk();  // it ended already
    if (errno != ENOSYS) return falha(errno);
  }
  if (kill(FId, SIGKILL) == 0 || errno == ESRCH) return StatusOk();
  return falha(errno);
}

bool TProcessoAberto::EsperarFim(std::chrono::milliseconds ATempo) {
  if (FId <= 0) return true;
  const auto limite = std::chrono::steady_clock::now() + ATempo;
  if (FDescritor >= 0) {
    // The descriptor becomes readable when the process exits.
    for (;;) {
      const auto resta =
          std::chrono::duration_cast<std::chrono::milliseconds>(limite - std::chrono::steady_clock::now());
      pollfd p{FDescritor, POLLIN, 0};
      const int r = poll(&p, 1, int(std::max<long long>(0, resta.count())));
      if (r > 0) return true;
      if (r == 0) return false;
      if (errno != EINTR) return EhZumbiOuAusente(FId);
    }
  }
  while (!EhZumbiOuAusente(FId)) {
    if (std::chrono::steady_clock::now() >= limite) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return true;
}
