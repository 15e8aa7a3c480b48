/*
 * Implements the owned pixel buffer: creation with a fill colour, fills and copies clipped to the
 * buffer limits, and a PPM dump. Fills and copies intersect rectangles with Limites first, so
 * rectangles partly or wholly outside touch only pixels within the buffer.
 */
#include "plataforma/janelas/Bitmap32.h"

#include <cstdio>
#include <cstring>
#include <new>

#include "plataforma/Arquivos.h"

std::unique_ptr<TBitmap32> TBitmap32::Criar(int ALargura, int AAltura, std::uint32_t APixel) {
  auto b = std::make_unique<TBitmap32>();
  // A non-positive size returns an empty buffer with zero width and height.
  if (ALargura <= 0 || AAltura <= 0) return b;
  // The element count is computed in size_t to keep the product from overflowing int, and nothrow
  // turns a failed allocation into an empty buffer instead of an exception.
  b->FPixels.reset(new (std::nothrow) std::uint32_t[std::size_t(ALargura) * AAltura]);
  if (!b->FPixels) return b;
  b->FLargura = ALargura;
  b->FAltura = AAltura;
  b->Preencher(b->Limites(), APixel);
  return b;
}

void TBitmap32::Preencher(const TRetangulo& AR, std::uint32_t APixel) {
  TRetangulo a = AR.Intersecao(Limites());
  for (int y = a.Top; y < a.Bottom; ++y) {
    std::uint32_t* p = Linha(y);
    std::fill(p + a.Left, p + a.Right, APixel);
  }
}

void TBitmap32::Copiar(const TBitmap32& AFonte, const TRetangulo& AR, int AX, int AY) {
  TRetangulo origem = AR.Intersecao(AFonte.Limites());
  // The destination shifts by what clipping cut from the source's top-left: a rectangle starting
  // at x = −5 clipped to 0 moves the destination 5 pixels right.
  int dx = AX + (origem.Left - AR.Left), dy = AY + (origem.Top - AR.Top);
  TRetangulo destino = TRetangulo::DeTamanho(dx, dy, origem.Width(), origem.Height()).Intersecao(Limites());
  if (destino.Vazio()) return;
  // After clipping the destination, the source start moves by the same amount so pixels stay
  // paired.
  int sx = origem.Left + (destino.Left - dx), sy = origem.Top + (destino.Top - dy);
  for (int j = 0; j < destino.Height(); ++j)
    std::memmove(Linha(destino.Top + j) + destino.Left, AFonte.Linha(sy + j) + sx, std::size_t(destino.Width()) * 4);
}

bool TBitmap32::SalvarPpm(const char* ACaminho) const {
  std::FILE* f = TArquivos::AbrirFluxo(ACaminho, "wb");
  if (!f) return false;
  std::fprintf(f, "P6\n%d %d\n255\n", FLargura, FAltura);
  for (int y = 0; y < FAltura; ++y)
    for (int x = 0; x < FLargura; ++x) {
      std::uint32_t p = Pixel(x, y);
      // Alpha is dropped and the premultiplied channels are written as they are, red from bits
      // 16–23, green 8–15, blue 0–7.
      unsigned char rgb[3] = {std::uint8_t(p >> 16), std::uint8_t(p >> 8), std::uint8_t(p)};
      std::fwrite(rgb, 1, 3, f);
    }
  // fclose's result also reports write errors that surface only when the buffered data is flushed.
  return std::fclose(f) == 0;
}
