// An offscreen canvas for drawing tests, with region probes and a PNG on failure.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "plataforma/janelas/Canvas.h"
#include "plataforma/motor/FuncoesMotor.h"

struct TAmostra {
  int Min[3] = {255, 255, 255}, Max[3] = {0, 0, 0};  // R, G, B
  double Media[3] = {0, 0, 0};
  bool Igual(TCor c, int tolerancia = 0) const {
    const int v[3] = {CorR(c), CorG(c), CorB(c)};
    for (int i = 0; i < 3; ++i)
      if (Min[i] < v[i] - tolerancia || Max[i] > v[i] + tolerancia) return false;
    return true;
  }
};

class TQuadro {
public:
  // A buffer filled with `fundo`, its canvas, and (when `direto`) registered for direct drawing.
  TQuadro(int w, int h, TCor fundo = clWhite, bool direto = true);
  ~TQuadro();
  TCanvas& C() { return *FCanvas; }
  TBitmap32& B() { return *FBitmap; }
  TCor Cor(int x, int y) const { return CorDePixel(FBitmap->Pixel(x, y)); }
  // Statistics of [x0, x1) × [y0, y1) in device pixels.
  TAmostra Regiao(int x0, int y0, int x1, int y1) const;
  bool Intocado(int x0, int y0, int x1, int y1) const { return Regiao(x0, y0, x1, y1).Igual(FFundo); }
  void GravarSeFalhou(const std::string& nome) const;

private:
  std::unique_ptr<TBitmap32> FBitmap;
  std::unique_ptr<TCanvas> FCanvas;
  TCor FFundo;
  bool FDireto;
};
