/*
 * Sends fake pointer and keyboard input to the X server through XTest, flushing each event so the
 * server gets it at once; pointer positions are offset by the origin.
 */
#include "comum/EntradaX.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

TUsuarioX::TUsuarioX(TPonto AOrigem) : D(XOpenDisplay(nullptr)), FOrigem(AOrigem) {}

TUsuarioX::~TUsuarioX() {
  if (D) XCloseDisplay(D);
}

void TUsuarioX::Mover(int AX, int AY) {
  XTestFakeMotionEvent(D, DefaultScreen(D), FOrigem.X + AX, FOrigem.Y + AY, CurrentTime);
  XFlush(D);
}

void TUsuarioX::Botao(unsigned ABotao, bool ABaixo) {
  XTestFakeButtonEvent(D, ABotao, ABaixo, CurrentTime);
  XFlush(D);
}

void TUsuarioX::Clicar(int AX, int AY, unsigned ABotao) {
  Mover(AX, AY);
  Botao(ABotao, true);
  Botao(ABotao, false);
}

void TUsuarioX::Rolar(int ANotches) {
  // Positive notches press button 5 and negative ones press button 4. For example, -3 gives three
  // press-release pairs of button 4, and 0 gives none.
  const unsigned botao = ANotches > 0 ? 5 : 4;
  for (int i = 0; i < (ANotches > 0 ? ANotches : -ANotches); ++i) {
    Botao(botao, true);
    Botao(botao, false);
  }
}

void TUsuarioX::Tecla(unsigned long AKeysym, bool ABaixo) {
  XTestFakeKeyEvent(D, XKeysymToKeycode(D, KeySym(AKeysym)), ABaixo, CurrentTime);
  XFlush(D);
}

void TUsuarioX::Tecla(unsigned long AKeysym) {
  Tecla(AKeysym, true);
  Tecla(AKeysym, false);
}

void TUsuarioX::Sincronizar() { XSync(D, False); }

std::uint32_t TUsuarioX::PixelDaTela(int AX, int AY) {
  XImage* img = XGetImage(D, DefaultRootWindow(D), AX, AY, 1, 1, AllPlanes, ZPixmap);
  if (!img) return 0;
  // A failed read returns 0, the same value as black.
  const auto p = std::uint32_t(XGetPixel(img, 0, 0)) & 0xFFFFFF;
  XDestroyImage(img);
  return p;
}
