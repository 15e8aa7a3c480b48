#pragma once
#include <cstdint>
#include <memory>

#include "plataforma/janelas/Geometria.h"

// A 32-bit top-down pixel buffer owned by us: premultiplied ARGB in native order (the
// layout of the engine's raster surfaces), row stride 4 × width.
class TBitmap32 {
public:
  TBitmap32() = default;
  // A buffer of the given size, filled with the pixel given; an empty buffer for a
  // non-positive size or when the memory cannot be had.
  static std::unique_ptr<TBitmap32> Criar(int ALargura, int AAltura, std::uint32_t APixel = 0xFFFFFFFF);

  int Largura() const { return FLargura; }
  int Altura() const { return FAltura; }
  int Passo() const { return FLargura * 4; }
  bool Vazio() const { return !FPixels; }
  std::uint32_t* Pixels() { return FPixels.get(); }
  const std::uint32_t* Pixels() const { return FPixels.get(); }
  std::uint32_t* Linha(int AY) { return FPixels.get() + std::size_t(AY) * FLargura; }
  const std::uint32_t* Linha(int AY) const { return FPixels.get() + std::size_t(AY) * FLargura; }
  std::uint32_t Pixel(int AX, int AY) const { return Linha(AY)[AX]; }
  TRetangulo Limites() const { return {0, 0, FLargura, FAltura}; }

  void Preencher(const TRetangulo& AR, std::uint32_t APixel);
  // Copies rectangle r of the source to (x, y) here, clipped to both buffers.
  void Copiar(const TBitmap32& AFonte, const TRetangulo& AR, int AX, int AY);
  // Writes the buffer as a PNG-free portable pixmap (PPM, no alpha) for people to look at.
  bool SalvarPpm(const char* ACaminho) const;

private:
  std::unique_ptr<std::uint32_t[]> FPixels;
  int FLargura = 0;
  int FAltura = 0;
};
