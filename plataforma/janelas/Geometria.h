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

  static TRetangulo DeTamanho(int x, int y, int largura, int altura) { return {x, y, x + largura, y + altura}; }
  int Width() const { return Right - Left; }
  int Height() const { return Bottom - Top; }
  bool Vazio() const { return Right <= Left || Bottom <= Top; }
  bool Contem(TPonto p) const { return p.X >= Left && p.X < Right && p.Y >= Top && p.Y < Bottom; }
  bool Cobre(const TRetangulo& r) const {
    return r.Vazio() || (!Vazio() && r.Left >= Left && r.Top >= Top && r.Right <= Right && r.Bottom <= Bottom);
  }
  TRetangulo Deslocado(int dx, int dy) const { return {Left + dx, Top + dy, Right + dx, Bottom + dy}; }
  TRetangulo Inflado(int dx, int dy) const { return {Left - dx, Top - dy, Right + dx, Bottom + dy}; }
  TRetangulo Intersecao(const TRetangulo& r) const {
    TRetangulo i{std::max(Left, r.Left), std::max(Top, r.Top), std::min(Right, r.Right), std::min(Bottom, r.Bottom)};
    return i.Vazio() ? TRetangulo{} : i;
  }
  // The smallest rectangle holding both; an empty operand does not count.
  TRetangulo Uniao(const TRetangulo& r) const {
    if (Vazio()) return r;
    if (r.Vazio()) return *this;
    return {std::min(Left, r.Left), std::min(Top, r.Top), std::max(Right, r.Right), std::max(Bottom, r.Bottom)};
  }
  friend bool operator==(const TRetangulo&, const TRetangulo&) = default;
};
