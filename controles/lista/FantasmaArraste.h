// Vardeon.Controles.FantasmaArraste: the picture that floats under the pointer while an item is carried out of its
// area: a window above all others that clicks pass through, never activated, which follows the cursor on its own timer
// so it keeps up even between the mouse messages of the form that started the drag.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>

#include "plataforma/janelas/Bitmap32.h"
#include "plataforma/janelas/Temporizador.h"

class TJanelaSobreposta;

class TFantasmaArrasteC {
public:
  // Opacity of the picture where a compositing manager blends windows.
  static constexpr std::uint8_t kAlfa = 200;
  static constexpr std::uint32_t kIntervaloMs = 15;

  // Grabbed at the picture's centre.
  explicit TFantasmaArrasteC(const TBitmap32& AFigura);
  // Grabbed at `pega` (a point of the picture).
  TFantasmaArrasteC(const TBitmap32& AFigura, TPonto APega);
  ~TFantasmaArrasteC();
  TFantasmaArrasteC(const TFantasmaArrasteC&) = delete;
  TFantasmaArrasteC& operator=(const TFantasmaArrasteC&) = delete;

  // Places the window so that the grab point is on the screen point, and shows it.
  void MoverPara(TPonto ATela);
  TPonto Pega() const { return FPega; }
  const TBitmap32& Figura() const { return FBitmap; }
  // The display's window (an X window id); 0 when none could be made, in which case the drag
  // goes on without a picture.
  unsigned long Identificador() const;
  // Whether the picture was made translucent for a compositing manager (else it is opaque and
  // the window is cut to the picture's shape).
  bool Translucido() const { return FTranslucido; }

  // After every timer step (the window has just followed the cursor).
  std::function<void(TFantasmaArrasteC*)> OnTique;

  // What the window shows: with a compositor, the picture at kAlfa; without one the server
  // shows a window's pixels as they are, so every pixel solid enough to belong to the shape is
  // made opaque (its colour taken back from the premultiplied value) and the rest cleared.
  static std::unique_ptr<TBitmap32> PixelsParaTela(const TBitmap32& AFigura, bool AComposicao);

private:
  void Tique();

  TBitmap32 FBitmap;
  TPonto FPega;
  bool FTranslucido = false;
  std::unique_ptr<TJanelaSobreposta> FJanela;
  TTemporizador FTimer;
};
