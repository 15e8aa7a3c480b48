// An offscreen canvas for drawing tests, with region probes and a PNG on failure.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "comum/Pixels.h"
#include "plataforma/janelas/Canvas.h"
#include "plataforma/motor/FuncoesMotor.h"

class TQuadro {
public:
  // A buffer filled with `fundo`, its canvas, and (when `direto`) registered for direct drawing.
  TQuadro(int AW, int AH, TCor AFundo = clWhite, bool ADireto = true);
  ~TQuadro();
  TCanvas& C() { return *FCanvas; }
  TBitmap32& B() { return *FBitmap; }
  TCor Cor(int AX, int AY) const { return CorDePixel(FBitmap->Pixel(AX, AY)); }
  // Statistics of [x0, x1) × [y0, y1) in device pixels.
  TAmostra Regiao(int AX0, int AY0, int AX1, int AY1) const { return Amostrar(*FBitmap, {AX0, AY0, AX1, AY1}); }
  bool Intocado(int AX0, int AY0, int AX1, int AY1) const { return Regiao(AX0, AY0, AX1, AY1).Igual(FFundo); }
  void GravarSeFalhou(const std::string& ANome) const;

private:
  std::unique_ptr<TBitmap32> FBitmap;
  std::unique_ptr<TCanvas> FCanvas;
  TCor FFundo;
  bool FDireto;
};
