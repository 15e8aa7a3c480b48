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
  TQuadro(int w, int h, TCor fundo = clWhite, bool direto = true);
  ~TQuadro();
  TCanvas& C() { return *FCanvas; }
  TBitmap32& B() { return *FBitmap; }
  TCor Cor(int x, int y) const { return CorDePixel(FBitmap->Pixel(x, y)); }
  // Statistics of [x0, x1) × [y0, y1) in device pixels.
  TAmostra Regiao(int x0, int y0, int x1, int y1) const { return Amostrar(*FBitmap, {x0, y0, x1, y1}); }
  bool Intocado(int x0, int y0, int x1, int y1) const { return Regiao(x0, y0, x1, y1).Igual(FFundo); }
  void GravarSeFalhou(const std::string& nome) const;

private:
  std::unique_ptr<TBitmap32> FBitmap;
  std::unique_ptr<TCanvas> FCanvas;
  TCor FFundo;
  bool FDireto;
};
