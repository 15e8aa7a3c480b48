// The "lista-cards" command: its window is found on a private X server, driven by the real
// wheel and closed with Alt+F4, and the lines it prints at close are checked.
// GoogleTest before Xlib: Xlib's macros (None, Bool) would break GoogleTest's headers.
#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

#include "plataforma/ServidorX.h"

namespace {

// The top-level window with that title, or 0.
Window JanelaDeTitulo(Display* d, const std::string& titulo) {
  Window raiz, pai, *filhos = nullptr;
  unsigned n = 0;
  Window achada = 0;
  if (!XQueryTree(d, DefaultRootWindow(d), &raiz, &pai, &filhos, &n)) return 0;
  const Atom nome = XInternAtom(d, "_NET_WM_NAME", False);
  for (unsigned i = 0; i < n && !achada; ++i) {
    Atom tipo;
    int formato;
    unsigned long itens = 0, resto;
    unsigned char* dados = nullptr;
    if (XGetWindowProperty(d, filhos[i], nome, 0, 256, False, AnyPropertyType, &tipo, &formato, &itens, &resto,
                           &dados) == Success && dados &&
        std::string(reinterpret_cast<char*>(dados), itens) == titulo) {
      XWindowAttributes a;
      if (XGetWindowAttributes(d, filhos[i], &a) && a.map_state == IsViewable) achada = filhos[i];
    }
    if (dados) XFree(dados);
  }
  if (filhos) XFree(filhos);
  return achada;
}

void Tecla(Display* d, KeySym k, bool baixo) {
  XTestFakeKeyEvent(d, XKeysymToKeycode(d, k), baixo, CurrentTime);
  XFlush(d);
}

}  // namespace

TEST(DiagnosticoListaCards, JanelaRodaEFechaImprimindoOEstado) {
  TServidorX servidor(false);
  ASSERT_TRUE(servidor.Ok()) << servidor.Descricao();
  // The engine is extracted under the build, not the user's data folder.
  const std::string comando = std::string("ProgramData='") + ORBANTA_BUILD + "/lista-cards-partida' '" + ORBANTA_BUILD +
                              "/orbanta-diagnostico' lista-cards --itens 50 2>/dev/null";
  FILE* p = ::popen(comando.c_str(), "r");
  ASSERT_NE(p, nullptr);
  Display* d = XOpenDisplay(nullptr);
  ASSERT_NE(d, nullptr);
  Window w = 0;
  const auto prazo = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!w && std::chrono::steady_clock::now() < prazo) {
    w = JanelaDeTitulo(d, "Lista de cards");
    if (!w) std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  if (w) {
    XWindowAttributes a;
    XGetWindowAttributes(d, w, &a);
    EXPECT_EQ(a.width, 600);
    EXPECT_EQ(a.height, 484);
    int x = 0, y = 0;
    Window filho;
    XTranslateCoordinates(d, w, DefaultRootWindow(d), 0, 0, &x, &y, &filho);
    XTestFakeMotionEvent(d, DefaultScreen(d), x + 200, y + 200, CurrentTime);
    for (int i = 0; i < 2; ++i) {
      XTestFakeButtonEvent(d, 5, True, CurrentTime);
      XTestFakeButtonEvent(d, 5, False, CurrentTime);
    }
    Tecla(d, XK_Alt_L, true);
    Tecla(d, XK_F4, true);
    Tecla(d, XK_F4, false);
    Tecla(d, XK_Alt_L, false);
  }
  XCloseDisplay(d);
  ASSERT_NE(w, 0u) << "the window did not appear";
  // The command ends when its window closes; its output is read to the end.
  std::string saida;
  char buf[1024];
  for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, p)) > 0;) saida.append(buf, n);
  EXPECT_EQ(::pclose(p), 0);
  // 50 cards of 52 pixels with 6 between; every seventh starts marked (7 of 50).
  EXPECT_EQ(saida, "Posicao: 200\nConteudo: 2894\nCorrente: -1\nMarcados: 7\n");
}
