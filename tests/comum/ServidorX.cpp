#include "comum/ServidorX.h"

#include <X11/Xlib.h>
#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "comum/Aguardar.h"

pid_t IniciarFilho(const char* const* AArgs, int AFechar) {
  pid_t pai = getpid();
  pid_t pid = fork();
  if (pid != 0) return pid < 0 ? 0 : pid;
  prctl(PR_SET_PDEATHSIG, SIGTERM);
  if (getppid() != pai) _exit(1);
  if (AFechar >= 0) close(AFechar);
  int nulo = open("/dev/null", O_WRONLY);
  if (nulo >= 0) {
    dup2(nulo, 1);
    dup2(nulo, 2);
  }
  execvp(AArgs[0], const_cast<char* const*>(AArgs));
  _exit(127);
}

void EncerrarFilho(pid_t APid) {
  if (APid <= 0) return;
  kill(APid, SIGTERM);
  const bool saiu = AguardarAte(
      [APid] {
        const pid_t r = waitpid(APid, nullptr, WNOHANG);
        return r == APid || (r < 0 && errno != EINTR);
      },
      std::chrono::seconds(5), std::chrono::milliseconds(25));
  if (saiu) return;
  kill(APid, SIGKILL);
  while (waitpid(APid, nullptr, 0) < 0 && errno == EINTR) {
  }
}

namespace {

// The Xvfb of the process. It is stopped at the very end, after the thread-local connections
// of the window system are closed (a server that vanishes under an open connection makes Xlib
// end the process).
struct TXvfb {
  pid_t Pid = 0;
  std::string Display;
  TXvfb() {
    int canal[2];
    if (pipe(canal) != 0) return;
    std::string fd = std::to_string(canal[1]);
    // -noreset: a test that runs one client after another must not find the server resetting.
    const char* args[] = {"Xvfb", "-displayfd",   fd.c_str(),  "-noreset", "-screen",
                          "0",    "1280x1024x24", "-nolisten", "tcp",      nullptr};
    Pid = IniciarFilho(args, canal[0]);
    close(canal[1]);
    std::string numero;
    char c;
    while (read(canal[0], &c, 1) == 1 && c != '\n') numero += c;
    close(canal[0]);
    if (!numero.empty()) Display = ":" + numero;
  }
  ~TXvfb() { EncerrarFilho(Pid); }
};

TXvfb& Servidor() {
  static TXvfb x;
  return x;
}

}  // namespace

const std::string& TServidorX::DisplayPrivado() { return Servidor().Display; }

TServidorX::TServidorX(bool AComGerenciador) {
  FDisplay = DisplayPrivado();
  if (FDisplay.empty()) return;
  setenv("DISPLAY", FDisplay.c_str(), 1);
  if (AComGerenciador) IniciarGerenciador();
}

TServidorX::~TServidorX() { EncerrarFilho(FOpenbox); }

void TServidorX::IniciarGerenciador() {
  FQuerGerenciador = true;
  const char* args[] = {"openbox", "--sm-disable", nullptr};
  FOpenbox = IniciarFilho(args);
  Display* d = XOpenDisplay(FDisplay.c_str());
  if (!d) return;
  // Announced on the root window first...
  const Atom verificacao = XInternAtom(d, "_NET_SUPPORTING_WM_CHECK", False);
  const bool anunciado = AguardarAte(
      [&] {
        Atom tipo;
        int formato;
        unsigned long n = 0, resto;
        unsigned char* dados = nullptr;
        const bool achou = XGetWindowProperty(d, DefaultRootWindow(d), verificacao, 0, 1, False, AnyPropertyType, &tipo,
                                              &formato, &n, &resto, &dados) == Success &&
                           n > 0;
        if (dados) XFree(dados);
        return achou;
      },
      std::chrono::seconds(5), std::chrono::milliseconds(25));
  // ...but announced is not yet managing: a window mapped during its start-up can be lost,
  // so map probe windows until one is shown.
  for (int tentativa = 0; anunciado && tentativa < 20 && !FGerenciadorPronto; ++tentativa) {
    Window sonda = XCreateSimpleWindow(d, DefaultRootWindow(d), 0, 0, 10, 10, 0, 0, 0);
    XMapWindow(d, sonda);
    FGerenciadorPronto = AguardarAte(
        [&] {
          XSync(d, False);
          XWindowAttributes a;
          return XGetWindowAttributes(d, sonda, &a) && a.map_state == IsViewable;
        },
        std::chrono::milliseconds(500), std::chrono::milliseconds(25));
    XDestroyWindow(d, sonda);
    XSync(d, False);
  }
  XCloseDisplay(d);
}

void TAmbienteX::SetUp() {
  const std::string& d = TServidorX::DisplayPrivado();
  if (!d.empty()) setenv("DISPLAY", d.c_str(), 1);
}
