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
inline TRegiao Medir(const motor::TImagem& AImg, int AX0, int AY0, int AX1, int AY1) {
  TRegiao r;
  int n = 0;
  for (int y = AY0; y < AY1; ++y)
    for (int x = AX0; x < AX1; ++x) {
      const std::uint32_t p = AImg.Pixel(x, y);
      const int a = p >> 24;
      r.AlfaMin = std::min(r.AlfaMin, a);
      r.AlfaMax = std::max(r.AlfaMax, a);
      r.A += a, r.R += (p >> 16) & 0xFF, r.G += (p >> 8) & 0xFF, r.B += p & 0xFF;
      ++n;
    }
  if (n) r.A /= n, r.R /= n, r.G /= n, r.B /= n;
  return r;
}

inline int Canal(std::uint32_t AP, int ADeslocamento) { return int((AP >> ADeslocamento) & 0xFF); }

// Whether a pixel is within `tol` of a colour on every channel.
inline bool Perto(std::uint32_t APixel, TCor ACor, int ATol = 12) {
  return std::abs(Canal(APixel, 16) - CorR(ACor)) <= ATol && std::abs(Canal(APixel, 8) - CorG(ACor)) <= ATol &&
         std::abs(Canal(APixel, 0) - CorB(ACor)) <= ATol;
}

// Number of pixels of the region close to the colour.
inline int Contar(const TBitmap32& AB, TRetangulo AR, TCor ACor, int ATol = 12) {
  AR = AR.Intersecao(AB.Limites());
  int n = 0;
  for (int y = AR.Top; y < AR.Bottom; ++y)
    for (int x = AR.Left; x < AR.Right; ++x) n += Perto(AB.Pixel(x, y), ACor, ATol);
  return n;
}

inline int Area(const TRetangulo& AR) { return AR.Vazio() ? 0 : AR.Width() * AR.Height(); }

// Every pixel of the region is close to the colour.
inline bool Todos(const TBitmap32& AB, const TRetangulo& AR, TCor ACor, int ATol = 12) {
  return Contar(AB, AR, ACor, ATol) == Area(AR.Intersecao(AB.Limites()));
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
  bool Igual(TCor AC, int ATolerancia = 0) const {
    const int v[3] = {CorR(AC), CorG(AC), CorB(AC)};
    for (int i = 0; i < 3; ++i)
      if (Min[i] < v[i] - ATolerancia || Max[i] > v[i] + ATolerancia) return false;
    return true;
  }
};

inline TAmostra Amostrar(const TBitmap32& AB, const TRetangulo& AR) {
  TAmostra a;
  int n = 0;
  for (int y = AR.Top; y < AR.Bottom; ++y)
    for (int x = AR.Left; x < AR.Right; ++x) {
      const TCor c = CorDePixel(AB.Pixel(x, y));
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

inline TCor CorEm(const TBitmap32& AB, int AX, int AY) { return CorDePixel(AB.Pixel(AX, AY)); }

// Whether two buffers differ inside a region.
inline bool Diferem(const TBitmap32& AA, const TBitmap32& AB, const TRetangulo& AR) {
  for (int y = AR.Top; y < AR.Bottom; ++y)
    for (int x = AR.Left; x < AR.Right; ++x)
      if (AA.Pixel(x, y) != AB.Pixel(x, y)) return true;
  return false;
}

inline std::unique_ptr<TBitmap32> Copia(const TBitmap32& AB) {
  auto c = TBitmap32::Criar(AB.Largura(), AB.Altura());
  c->Copiar(AB, AB.Limites(), 0, 0);
  return c;
}

// On failure a person wants to see the picture: it goes beside the test output.
inline void GravarSeFalhou(const motor::TImagem& AImg, const std::string& ANome) {
  if (!::testing::Test::HasFailure()) return;
  const auto dir = std::filesystem::path(ORBANTA_BUILD) / "falhas";
  std::filesystem::create_directories(dir);
  AImg.GravarPng(dir / (ANome + ".png"));
  std::printf("imagem gravada em %s\n", (dir / (ANome + ".png")).string().c_str());
}

inline void GravarSeFalhou(const TBitmap32& AB, const std::string& ANome) {
  if (!::testing::Test::HasFailure()) return;
  auto img = motor::TImagem::Criar(AB.Largura(), AB.Altura());
  if (!img) return;
  for (int y = 0; y < AB.Altura(); ++y)
    for (int x = 0; x < AB.Largura(); ++x) img->Pixels()[std::size_t(y) * AB.Largura() + x] = AB.Pixel(x, y);
  GravarSeFalhou(*img, ANome);
}
