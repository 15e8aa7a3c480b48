#pragma once
// A private X server (Xvfb) for one test, optionally with a window manager (openbox), so that
// tests that move the real pointer or need the EWMH hints do not disturb (and are not
// disturbed by) other tests running on the shared display.
#include <X11/Xlib.h>
#include <errno.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <utility>
#include <vector>

extern char** environ;

// Starts a program that dies with this process, whatever way this process ends (a failed
// test may abort): the kernel sends it SIGTERM when its parent goes. Output goes to
// /dev/null, except the descriptor given to be kept.
inline pid_t IniciarFilho(const char* const* args, int manter = -1, int fechar = -1) {
  pid_t pai = getpid();
  pid_t pid = fork();
  if (pid != 0) return pid < 0 ? 0 : pid;
  prctl(PR_SET_PDEATHSIG, SIGTERM);
  if (getppid() != pai) _exit(1);
  if (fechar >= 0) close(fechar);
  int nulo = open("/dev/null", O_WRONLY);
  if (nulo >= 0) {
    dup2(nulo, 1);
    dup2(nulo, 2);
  }
  (void)manter;
  execvp(args[0], const_cast<char* const*>(args));
  _exit(127);
}

// Ends a program started by IniciarFilho and collects it. A server that does not leave within
// a few seconds of SIGTERM is killed: the test process must never hang at its end waiting for it.
inline void EncerrarFilho(pid_t pid) {
  if (pid <= 0) return;
  kill(pid, SIGTERM);
  for (int i = 0; i < 200; ++i) {
    const pid_t r = waitpid(pid, nullptr, WNOHANG);
    if (r == pid || (r < 0 && errno != EINTR)) return;
    std::this_thread::sleep_for(std::chrono::milliseconds(25));
  }
  kill(pid, SIGKILL);
  while (waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
  }
}

class TServidorX {
public:
  // Points $DISPLAY at the process's private server (started on first use), and starts a
  // window manager on it for the life of this object when asked. Call before any connection
  // is opened: the window system keeps its connection for the life of the thread, so every
  // test of a process shares one server.
  explicit TServidorX(bool comGerenciador) {
    FDisplay = Servidor().Display;
    if (FDisplay.empty()) return;
    setenv("DISPLAY", FDisplay.c_str(), 1);
    if (comGerenciador) IniciarGerenciador();
  }

  ~TServidorX() { EncerrarFilho(FOpenbox); }

  bool Ok() const { return !FDisplay.empty() && (!FQuerGerenciador || FGerenciadorPronto); }
  std::string Descricao() const {
    return "display '" + FDisplay + "'" +
           (FQuerGerenciador ? (FGerenciadorPronto ? ", window manager ready" : ", window manager not ready") : "");
  }

private:
  friend class TAmbienteX;
  // The Xvfb of the process. It is stopped at the very end, after the thread-local
  // connections of the window system are closed (a server that vanishes under an open
  // connection makes Xlib end the process).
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
      Pid = IniciarFilho(args, canal[1], canal[0]);
      close(canal[1]);
      std::string numero;
      char c;
      while (read(canal[0], &c, 1) == 1 && c != '\n') numero += c;
      close(canal[0]);
      if (!numero.empty()) Display = ":" + numero;
    }
    ~TXvfb() { EncerrarFilho(Pid); }
  };
  static TXvfb& Servidor() {
    static TXvfb x;
    return x;
  }

  void IniciarGerenciador() {
    FQuerGerenciador = true;
    const char* args[] = {"openbox", "--sm-disable", nullptr};
    FOpenbox = IniciarFilho(args);
    Display* d = XOpenDisplay(FDisplay.c_str());
    if (!d) return;
    // Announced on the root window first...
    Atom verificacao = XInternAtom(d, "_NET_SUPPORTING_WM_CHECK", False);
    bool anunciado = false;
    for (int i = 0; i < 200 && !anunciado; ++i) {
      Atom tipo;
      int formato;
      unsigned long n = 0, resto;
      unsigned char* dados = nullptr;
      if (XGetWindowProperty(d, DefaultRootWindow(d), verificacao, 0, 1, False, AnyPropertyType, &tipo, &formato, &n,
                             &resto, &dados) == Success &&
          n > 0)
        anunciado = true;
      if (dados) XFree(dados);
      if (!anunciado) std::this_thread::sleep_for(std::chrono::milliseconds(25));
    }
    // ...but announced is not yet managing: a window mapped during its start-up can be lost,
    // so map probe windows until one is shown.
    for (int tentativa = 0; anunciado && tentativa < 20 && !FGerenciadorPronto; ++tentativa) {
      Window sonda = XCreateSimpleWindow(d, DefaultRootWindow(d), 0, 0, 10, 10, 0, 0, 0);
      XMapWindow(d, sonda);
      for (int i = 0; i < 20 && !FGerenciadorPronto; ++i) {
        XSync(d, False);
        XWindowAttributes a;
        if (XGetWindowAttributes(d, sonda, &a) && a.map_state == IsViewable)
          FGerenciadorPronto = true;
        else
          std::this_thread::sleep_for(std::chrono::milliseconds(25));
      }
      XDestroyWindow(d, sonda);
      XSync(d, False);
    }
    XCloseDisplay(d);
  }

  pid_t FOpenbox = 0;
  std::string FDisplay;
  bool FQuerGerenciador = false;
  bool FGerenciadorPronto = false;
};

// Points the whole test program at the private server before the first test, so that a test
// that opens the window system's connection on the shared display does not strand the later
// ones there.
class TAmbienteX : public ::testing::Environment {
public:
  void SetUp() override {
    const std::string& d = TServidorX::Servidor().Display;
    if (!d.empty()) setenv("DISPLAY", d.c_str(), 1);
  }
};
