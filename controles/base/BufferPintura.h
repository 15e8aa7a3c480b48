// Vardeon.Controles.Base: the paint buffer of the windowed controls.
#pragma once
#include <memory>

#include "plataforma/janelas/Bitmap32.h"
#include "plataforma/janelas/Canvas.h"
#include "plataforma/janelas/Geometria.h"

// A 32-bit top-down buffer that only grows, with a canvas over it. Its bitmap is registered
// with the drawing module, so the engine draws straight into it.
class TBufferPinturaC {
public:
  TBufferPinturaC() = default;
  // The bitmap leaves the drawing module's registry of buffers drawn on directly.
  ~TBufferPinturaC();
  TBufferPinturaC(const TBufferPinturaC&) = delete;
  TBufferPinturaC& operator=(const TBufferPinturaC&) = delete;

  // The canvas of a buffer at least largura × altura; none for a non-positive size or when
  // no memory could be had. A larger request grows it to max(old, new) in each dimension,
  // filled white, with the old content kept at its top-left.
  TCanvas* DCPara(int ALargura, int AAltura);
  // Copies rectangle r of the buffer to the same position on dc.
  void Jogar(TCanvas& ADc, const TRetangulo& AR);
  int Largura() const { return FLargura; }
  int Altura() const { return FAltura; }
  TCanvas* Canvas() const { return FCanvas.get(); }
  const TBitmap32* Bitmap() const { return FBitmap.get(); }

private:
  std::unique_ptr<TBitmap32> FBitmap;
  std::unique_ptr<TCanvas> FCanvas;
  int FLargura = 0, FAltura = 0;
};
