// Probing pixel regions of engine images in tests.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>

#include "plataforma/motor/Motor.h"

struct TRegiao {
  int AlfaMin = 255, AlfaMax = 0;
  double R = 0, G = 0, B = 0, A = 0;  // averages of the premultiplied channels
};

// Statistics of the pixels in [x0, x1) × [y0, y1).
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

// On failure a person wants to see the picture: it goes beside the test output.
inline void GravarSeFalhou(const motor::TImagem& img, const std::string& nome) {
  if (!::testing::Test::HasFailure()) return;
  const auto dir = std::filesystem::path(ORBANTA_BUILD) / "falhas";
  std::filesystem::create_directories(dir);
  img.GravarPng(dir / (nome + ".png"));
  std::printf("imagem gravada em %s\n", (dir / (nome + ".png")).c_str());
}
