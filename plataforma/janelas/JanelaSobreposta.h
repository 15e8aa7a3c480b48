#pragma once
#include <memory>

#include "plataforma/janelas/Bitmap32.h"
#include "plataforma/janelas/Geometria.h"

// A click-through overlay: an override-redirect window with a 32-bit visual and an empty
// input shape, on a display connection of its own, so that a thread other than the
// user-interface thread can create it, paint it and move it while that thread is blocked
// (the off-thread animation painter, the drag ghost).
//
// Every operation may be called from any thread (Xlib runs in its thread-safe mode), but an
// overlay is meant to be used by one thread at a time. Without a compositor the pixels are
// shown as they are: paint overlays opaque.
class TJanelaSobreposta {
public:
  // None when there is no display or no 32-bit visual.
  static std::unique_ptr<TJanelaSobreposta> Criar(bool ANoTopo);
  virtual ~TJanelaSobreposta() = default;

  // Puts the pixels on the overlay and places it at the screen point, sized to the bitmap.
  virtual bool Atualizar(const TBitmap32& APixels, TPonto ATela) = 0;
  // Places the overlay at the screen point; its pixels and size stay as they are.
  virtual void MoverPara(TPonto ATela) = 0;
  // Cuts the window down to the pixels whose alpha reaches half: the rest is no part of the
  // window and shows what lies beneath. Without a compositor that is the only way an overlay
  // can have a shape other than its rectangle. An empty bitmap gives the rectangle back.
  virtual void RecortarPelaForma(const TBitmap32& APixels) = 0;
  virtual void Mostrar() = 0;
  virtual void Ocultar() = 0;
  virtual bool NaTela() const = 0;
  virtual bool NoTopo() const = 0;
  // Restacks the overlay directly above a top-level window (an X window id).
  virtual void ColocarAcimaDe(unsigned long AJanela) = 0;
  // Handles whatever the server sent to this connection (never blocks).
  virtual void ProcessarEventos() = 0;
  virtual unsigned long Identificador() const = 0;

  // Questions about other top-level windows, asked on this overlay's connection so that the
  // painting thread never touches the user-interface thread's state.
  virtual bool Minimizada(unsigned long AJanela) = 0;
  virtual bool Mapeada(unsigned long AJanela) = 0;
  virtual bool JanelaNoTopo(unsigned long AJanela) = 0;
  // A point of a window's client area in screen coordinates; false when it cannot be had.
  virtual bool ParaTela(unsigned long AJanela, TPonto ACliente, TPonto& ATela) = 0;
};
