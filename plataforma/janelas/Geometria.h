#pragma once
#include <algorithm>

// Integer geometry of the window system. Rectangles are half-open: Right and Bottom are the
// first column and row outside, so Width = Right - Left.

struct TPonto {
  int X = 0;
  int Y = 0;
  friend bool operator==(const TPonto&, const TPonto&) = default;
};

struct TTamanho {
  int Largura = 0;
  int Altura = 0;
  friend bool operator==(const TTamanho&, const TTamanho&) = default;
};

struct TRetangulo {
  int Left = 0;
  int Top = 0;
  int Right = 0;
  int Bottom = 0;

  static TRetangulo DeTamanho(int AX, int AY, int ALargura, int AAltura) {
    return {AX, AY, AX + ALargura, AY + AAltura};
  }
  int Width() const { return Right - Left; }
  int Height() const { return Bottom - Top; }
  bool Vazio() const { return Right <= Left || Bottom <= Top; }
  bool Contem(TPonto AP) const { return AP.X >= Left && AP.X < Right && AP.Y >= Top && AP.Y < Bottom; }
  bool Cobre(const TRetangulo& AR) const {
    return AR.Vazio() || (!Vazio() && AR.Left >= Left && AR.Top >= Top && AR.Right <= Right && AR.Bottom <= Bottom);
  }
  TRetangulo Deslocado(int ADx, int ADy) const { return {Left + ADx, Top + ADy, Right + ADx, Bottom + ADy}; }
  TRetangulo Inflado(int ADx, int ADy) const { return {Left - ADx, Top - ADy, Right + ADx, Bottom + ADy}; }
  TRetangulo Intersecao(const TRetangulo& AR) const {
    TRetangulo i{std::max(Left, AR.Left), std::max(Top, AR.Top), std::min(Right, AR.Right),
                 std::min(Bottom, AR.Bottom)};
    return i.Vazio() ? TRetangulo{} : i;
  }
  // The smallest rectangle holding both; an empty operand does not count.
  TRetangulo Uniao(const TRetangulo& AR) const {
    if (Vazio()) return AR;
    if (AR.Vazio()) return *this;
    return {std::min(Left, AR.Left), std::min(Top, AR.Top), std::max(Right, AR.Right), std::max(Bottom, AR.Bottom)};
  }
  friend bool operator==(const TRetangulo&, const TRetangulo&) = default;
};
