#pragma once
// A private X server (Xvfb) for one test, optionally with a window manager (openbox), so that
// tests that move the real pointer or need the EWMH hints do not disturb (and are not
// disturbed by) other tests running on the shared display.
// Xlib stays out of this header: its macros (None, Bool) break the headers included after it.
#include <gtest/gtest.h>
#include <sys/types.h>

#include <string>

// Starts a program that dies with this process, whatever way this process ends (a failed
// test may abort): the kernel sends it SIGTERM when its parent goes. Output goes to
// /dev/null; `fechar` is a descriptor of the parent the child must not keep.
pid_t IniciarFilho(const char* const* AArgs, int AFechar = -1);

// Ends a program started by IniciarFilho and collects it. A server that does not leave within
// a few seconds of SIGTERM is killed: the test process must never hang at its end waiting for it.
void EncerrarFilho(pid_t APid);

class TServidorX {
public:
  // Points $DISPLAY at the process's private server (started on first use), and starts a
  // window manager on it for the life of this object when asked. Call before any connection
  // is opened: the window system keeps its connection for the life of the thread, so every
  // test of a process shares one server.
  explicit TServidorX(bool AComGerenciador);
  ~TServidorX();
  TServidorX(const TServidorX&) = delete;
  TServidorX& operator=(const TServidorX&) = delete;

  bool Ok() const { return !FDisplay.empty() && (!FQuerGerenciador || FGerenciadorPronto); }
  std::string Descricao() const {
    return "display '" + FDisplay + "'" +
           (FQuerGerenciador ? (FGerenciadorPronto ? ", window manager ready" : ", window manager not ready") : "");
  }
  // The display of the process's private server (started on first use); empty when it could
  // not start.
  static const std::string& DisplayPrivado();

private:
  void IniciarGerenciador();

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
  void SetUp() override;
};
