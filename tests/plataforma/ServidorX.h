#pragma once
// A private X server (Xvfb) for one test, optionally with a window manager (openbox), so that
// tests that move the real pointer or need the EWMH hints do not disturb (and are not
// disturbed by) other tests running on the shared display.
#include <X11/Xlib.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <utility>
#include <vector>

extern char** environ;

class TServidorX {
 public:
  // Starts the server and points $DISPLAY at it; call before any connection is opened.
  explicit TServidorX(bool comGerenciador) {
    int canal[2];
    if (pipe(canal) != 0) return;
    std::string fd = std::to_string(canal[1]);
    const char* args[] = {"Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24", "-nolisten", "tcp", nullptr};
    posix_spawn_file_actions_t acoes;
    posix_spawn_file_actions_init(&acoes);
    posix_spawn_file_actions_addclose(&acoes, canal[0]);
    posix_spawn_file_actions_addopen(&acoes, 2, "/dev/null", O_WRONLY, 0);
    if (posix_spawnp(&FXvfb, "Xvfb", &acoes, nullptr, const_cast<char**>(args), environ) != 0) FXvfb = 0;
    posix_spawn_file_actions_destroy(&acoes);
    close(canal[1]);
    std::string numero;
    char c;
    while (read(canal[0], &c, 1) == 1 && c != '\n') numero += c;
    close(canal[0]);
    if (numero.empty()) return;
    FDisplay = ":" + numero;
    setenv("DISPLAY", FDisplay.c_str(), 1);
    if (comGerenciador) IniciarGerenciador();
  }

  // The servers are stopped at the end of the process, after the connections that the
  // thread-local window system keeps open have been closed (a server that vanishes under an
  // open connection makes Xlib end the process).
  ~TServidorX() { Encerrar().push_back({FOpenbox, FXvfb}); }

  bool Ok() const { return !FDisplay.empty() && (!FQuerGerenciador || FGerenciadorPronto); }
  std::string Descricao() const {
    return "display '" + FDisplay + "'" + (FQuerGerenciador ? (FGerenciadorPronto ? ", window manager ready" : ", window manager not ready") : "");
  }

 private:
  void IniciarGerenciador() {
    FQuerGerenciador = true;
    const char* args[] = {"openbox", "--sm-disable", nullptr};
    posix_spawn_file_actions_t acoes;
    posix_spawn_file_actions_init(&acoes);
    posix_spawn_file_actions_addopen(&acoes, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&acoes, 2, "/dev/null", O_WRONLY, 0);
    if (posix_spawnp(&FOpenbox, "openbox", &acoes, nullptr, const_cast<char**>(args), environ) != 0) FOpenbox = 0;
    posix_spawn_file_actions_destroy(&acoes);
    // Ready when it announces itself on the root window.
    Display* d = XOpenDisplay(FDisplay.c_str());
    if (!d) return;
    Atom verificacao = XInternAtom(d, "_NET_SUPPORTING_WM_CHECK", False);
    for (int i = 0; i < 200 && !FGerenciadorPronto; ++i) {
      Atom tipo;
      int formato;
      unsigned long n = 0, resto;
      unsigned char* dados = nullptr;
      if (XGetWindowProperty(d, DefaultRootWindow(d), verificacao, 0, 1, False, AnyPropertyType, &tipo, &formato, &n,
                             &resto, &dados) == Success && n > 0)
        FGerenciadorPronto = true;
      if (dados) XFree(dados);
      if (!FGerenciadorPronto) std::this_thread::sleep_for(std::chrono::milliseconds(25));
    }
    // Announced is not yet managing: a window mapped during its start-up can be lost, so
    // map probe windows until one is framed and shown.
    if (FGerenciadorPronto) {
      FGerenciadorPronto = false;
      for (int tentativa = 0; tentativa < 20 && !FGerenciadorPronto; ++tentativa) {
        Window sonda = XCreateSimpleWindow(d, DefaultRootWindow(d), 0, 0, 10, 10, 0, 0, 0);
        XMapWindow(d, sonda);
        for (int i = 0; i < 20 && !FGerenciadorPronto; ++i) {
          XSync(d, False);
          XWindowAttributes a;
          if (XGetWindowAttributes(d, sonda, &a) && a.map_state == IsViewable) FGerenciadorPronto = true;
          else std::this_thread::sleep_for(std::chrono::milliseconds(25));
        }
        XDestroyWindow(d, sonda);
        XSync(d, False);
      }
    }
    XCloseDisplay(d);
  }

  struct TEncerrar : std::vector<std::pair<pid_t, pid_t>> {
    ~TEncerrar() {
      for (auto [openbox, xvfb] : *this)
        for (pid_t p : {openbox, xvfb})
          if (p > 0) {
            kill(p, SIGTERM);
            waitpid(p, nullptr, 0);
          }
    }
  };
  static TEncerrar& Encerrar() {
    static TEncerrar e;
    return e;
  }

  pid_t FXvfb = 0;
  pid_t FOpenbox = 0;
  std::string FDisplay;
  bool FQuerGerenciador = false;
  bool FGerenciadorPronto = false;
};
