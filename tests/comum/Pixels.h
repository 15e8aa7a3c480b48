// Probing the pixels of what the tests paint: engine images and the window layer's 32-bit
// buffers. Nothing of the window system beyond its buffers and colours, so that the engine's
// own tests can use it too.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "plataforma/janelas/Bitmap32.h"
#include "plataforma/janelas/Cores.h"
#include "plataforma/motor/Motor.h"

struct TRegiao {
  int AlfaMin = 255, AlfaMax = 0;
  double R = 0, G = 0, B = 0, A = 0;  // averages of the premultiplied channels
};

// Statistics of the pixels in [x0, x1) × [y0, y1) of an engine image.
inline TRegiao Medir(const motor::TImagem& img, int x0, int y0, int x1, int y1) {
  TRegiao r;
  int n = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      const std::uint32_t p = img.Pixel(x, y);
      const int a = p >> 24;
      r.AlfaMin = std::min(r.AlfaMin, a);
      r.AlfaMax = std::max(r.AlfaMax, a);
      r.A += a, r.R += (p >> 16) & 0xFF, r.G += (p >> 8) & 0xFF, r.B += p & 0xFF;
      ++n;
    }
  if (n) r.A /= n, r.R /= n, r.G /= n, r.B /= n;
  return r;
}

inline int Canal(std::uint32_t p, int deslocamento) { return int((p >> deslocamento) & 0xFF); }

// Whether a pixel is within `tol` of a colour on every channel.
inline bool Perto(std::uint32_t pixel, TCor cor, int tol = 12) {
  return std::abs(Canal(pixel, 16) - CorR(cor)) <= tol && std::abs(Canal(pixel, 8) - CorG(cor)) <= tol &&
         std::abs(Canal(pixel, 0) - CorB(cor)) <= tol;
}

// Number of pixels of the region close to the colour.
inline int Contar(const TBitmap32& b, TRetangulo r, TCor cor, int tol = 12) {
  r = r.Intersecao(b.Limites());
  int n = 0;
  for (int y = r.Top; y < r.Bottom; ++y)
    for (int x = r.Left; x < r.Right; ++x) n += Perto(b.Pixel(x, y), cor, tol);
  return n;
}

inline int Area(const TRetangulo& r) { return r.Vazio() ? 0 : r.Width() * r.Height(); }

// Every pixel of the region is close to the colour.
inline bool Todos(const TBitmap32& b, const TRetangulo& r, TCor cor, int tol = 12) {
  return Contar(b, r, cor, tol) == Area(r.Intersecao(b.Limites()));
}

// The smallest rectangle holding every pixel of the region that passes the test.
template <class F>
TRetangulo Tinta(const TBitmap32& ABuffer, TRetangulo ARegiao, F ATinta) {
  ARegiao = ARegiao.Intersecao(ABuffer.Limites());
  TRetangulo r{ARegiao.Right, ARegiao.Bottom, ARegiao.Left, ARegiao.Top};
  for (int y = ARegiao.Top; y < ARegiao.Bottom; ++y)
    for (int x = ARegiao.Left; x < ARegiao.Right; ++x)
      if (ATinta(ABuffer.Pixel(x, y))) {
        r.Left = std::min(r.Left, x), r.Top = std::min(r.Top, y);
        r.Right = std::max(r.Right, x + 1), r.Bottom = std::max(r.Bottom, y + 1);
      }
  return r;
}

// The range and average of each colour channel over a region of a buffer.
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

inline TAmostra Amostrar(const TBitmap32& b, const TRetangulo& r) {
  TAmostra a;
  int n = 0;
  for (int y = r.Top; y < r.Bottom; ++y)
    for (int x = r.Left; x < r.Right; ++x) {
      const TCor c = CorDePixel(b.Pixel(x, y));
      const int v[3] = {CorR(c), CorG(c), CorB(c)};
      for (int i = 0; i < 3; ++i) {
        a.Min[i] = std::min(a.Min[i], v[i]);
        a.Max[i] = std::max(a.Max[i], v[i]);
        a.Media[i] += v[i];
      }
      ++n;
    }
  for (double& m : a.Media) m = n ? m / n : 0;
  return a;
}

inline TCor CorEm(const TBitmap32& b, int x, int y) { return CorDePixel(b.Pixel(x, y)); }

// Whether two buffers differ inside a region.
inline bool Diferem(const TBitmap32& a, const TBitmap32& b, const TRetangulo& r) {
  for (int y = r.Top; y < r.Bottom; ++y)
    for (int x = r.Left; x < r.Right; ++x)
      if (a.Pixel(x, y) != b.Pixel(x, y)) return true;
  return false;
}

inline std::unique_ptr<TBitmap32> Copia(const TBitmap32& b) {
  auto c = TBitmap32::Criar(b.Largura(), b.Altura());
  c->Copiar(b, b.Limites(), 0, 0);
  return c;
}

// On failure a person wants to see the picture: it goes beside the test output.
inline void GravarSeFalhou(const motor::TImagem& img, const std::string& nome) {
  if (!::testing::Test::HasFailure()) return;
  const auto dir = std::filesystem::path(ORBANTA_BUILD) / "falhas";
  std::filesystem::create_directories(dir);
  img.GravarPng(dir / (nome + ".png"));
  std::printf("imagem gravada em %s\n", (dir / (nome + ".png")).c_str());
}

inline void GravarSeFalhou(const TBitmap32& b, const std::string& nome) {
  if (!::testing::Test::HasFailure()) return;
  auto img = motor::TImagem::Criar(b.Largura(), b.Altura());
  if (!img) return;
  for (int y = 0; y < b.Altura(); ++y)
    for (int x = 0; x < b.Largura(); ++x) img->Pixels()[std::size_t(y) * b.Largura() + x] = b.Pixel(x, y);
  GravarSeFalhou(*img, nome);
}
