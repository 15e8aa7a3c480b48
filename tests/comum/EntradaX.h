#pragma once
// The test's user: a connection of its own to the X server that moves and presses the real
// pointer and keyboard through XTest, so that input reaches a shown window by the same route
// a person's does (the server, the window's event mask, the loop), not by calls on the form.
// Xlib stays out of this header (its macros None and Bool break the headers after it); a test
// that reads the server itself includes Xlib and uses D.
#include <cstdint>

#include "plataforma/janelas/Geometria.h"

struct _XDisplay;

class TUsuarioX {
public:
  // Points are relative to `AOrigem` on the screen (the place of the form under test). The
  // connection goes to $DISPLAY: start the private server first.
  explicit TUsuarioX(TPonto AOrigem = {0, 0});
  ~TUsuarioX();
  TUsuarioX(const TUsuarioX&) = delete;
  TUsuarioX& operator=(const TUsuarioX&) = delete;

  void Mover(int AX, int AY);
  void Mover(TPonto APonto) { Mover(APonto.X, APonto.Y); }
  // Button 1 is the left one; 4 and 5 are the wheel's steps up and down.
  void Botao(unsigned ABotao, bool ABaixo);
  void Botao(bool ABaixo) { Botao(1, ABaixo); }
  void Clicar(int AX, int AY, unsigned ABotao = 1);
  // Turns the wheel by whole notches where the pointer is: positive turns it down.
  void Rolar(int ANotches);
  // A key by its keysym (XK_Escape...), pressed or released.
  void Tecla(unsigned long AKeysym, bool ABaixo);
  // Presses and releases a key.
  void Tecla(unsigned long AKeysym);
  // Waits until the server has taken everything sent so far.
  void Sincronizar();
  // The colour (0xRRGGBB) the screen shows at a point of the screen (not of the origin).
  std::uint32_t PixelDaTela(int AX, int AY);

  _XDisplay* const D;

private:
  TPonto FOrigem;
};
