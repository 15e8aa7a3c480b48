#include "plataforma/janelas/ConexaoX11.h"

#include <X11/Xatom.h>

#include <mutex>

namespace {
// Requests on windows that another thread or client has just destroyed (an overlay asking
// about a form that is closing) fail with BadWindow and the like. Xlib's default handler
// ends the process for those; the window system treats them as "no answer" instead.
int IgnorarErro(Display*, XErrorEvent*) { return 0; }
}  // namespace

std::unique_ptr<TConexaoX11> TConexaoX11::Abrir() {
  static std::once_flag unica;
  std::call_once(unica, [] {
    XInitThreads();
    XSetErrorHandler(IgnorarErro);
  });
  Display* d = XOpenDisplay(nullptr);
  if (!d) return nullptr;
  return std::unique_ptr<TConexaoX11>(new TConexaoX11(d));
}

TConexaoX11::~TConexaoX11() { XCloseDisplay(FDisplay); }

bool TConexaoX11::Suporta(const char* nomeAtomo) const {
  Atom tipo;
  int formato;
  unsigned long n = 0, resto;
  unsigned char* dados = nullptr;
  bool achou = false;
  Atom procurado = Atomo(nomeAtomo);
  if (XGetWindowProperty(FDisplay, Raiz(), Atomo("_NET_SUPPORTED"), 0, 4096, False, XA_ATOM, &tipo, &formato, &n,
                         &resto, &dados) == Success &&
      dados) {
    auto* atomos = reinterpret_cast<Atom*>(dados);
    for (unsigned long i = 0; i < n && !achou; ++i) achou = atomos[i] == procurado;
  }
  if (dados) XFree(dados);
  return achou;
}

std::shared_ptr<TConexaoX11> TConexaoX11::DaInterface() {
  thread_local std::shared_ptr<TConexaoX11> conexao;
  thread_local bool tentou = false;
  if (!tentou) {
    tentou = true;
    conexao = Abrir();
  }
  return conexao;
}
