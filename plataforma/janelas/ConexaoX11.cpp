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

std::vector<unsigned long> TConexaoX11::Propriedade32(Window AJanela, Atom APropriedade, Atom ATipo,
                                                      long AMaximo) const {
  Atom tipo;
  int formato = 0;
  unsigned long n = 0, resto;
  unsigned char* bruto = nullptr;
  const int r = XGetWindowProperty(FDisplay, AJanela, APropriedade, 0, AMaximo, False, ATipo, &tipo, &formato, &n,
                                   &resto, &bruto);
  const std::unique_ptr<unsigned char, int (*)(void*)> dados(bruto, XFree);
  // Xlib hands 32-bit items over as longs, whatever the size of long.
  if (r != Success || !dados || formato != 32) return {};
  const auto* itens = reinterpret_cast<const unsigned long*>(dados.get());
  return std::vector<unsigned long>(itens, itens + n);
}

std::optional<std::vector<std::uint8_t>> TConexaoX11::Propriedade8(Window AJanela, Atom APropriedade, Atom ATipo,
                                                                   long AMaximo) const {
  Atom tipo;
  int formato = 0;
  unsigned long n = 0, resto = 0;
  unsigned char* bruto = nullptr;
  // The length is asked in 32-bit units.
  const int r = XGetWindowProperty(FDisplay, AJanela, APropriedade, 0, (AMaximo + 3) / 4, False, ATipo, &tipo, &formato,
                                   &n, &resto, &bruto);
  const std::unique_ptr<unsigned char, int (*)(void*)> dados(bruto, XFree);
  if (r != Success || !dados || formato != 8 || tipo != ATipo || resto != 0) return std::nullopt;
  return std::vector<std::uint8_t>(dados.get(), dados.get() + n);
}

bool TConexaoX11::Suporta(const char* ANomeAtomo) const {
  const Atom procurado = Atomo(ANomeAtomo);
  for (unsigned long a : Propriedade32(Raiz(), Atomo("_NET_SUPPORTED"), XA_ATOM, 4096))
    if (a == procurado) return true;
  return false;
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
