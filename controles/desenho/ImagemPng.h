// Vardeon.Icones.Png: PNG pictures of the icon lists and button glyphs: the file's bytes with the pixels the
// engine decoded from them, the disabled looks, and drawing onto a canvas.
#pragma once
#include <array>
#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <optional>
#include <vector>

#include "plataforma/janelas/Canvas.h"
#include "plataforma/motor/Motor.h"

enum TOpcaoImagemC { oiEsmaecer, oiTonsDeCinza };

// A set of picture options: TOpcoesImagemC{oiEsmaecer, oiTonsDeCinza}.
class TOpcoesImagemC {
public:
  TOpcoesImagemC() = default;
  TOpcoesImagemC(std::initializer_list<TOpcaoImagemC> AOpcoes) {
    for (auto o : AOpcoes) FBits |= std::uint8_t(1u << int(o));
  }
  bool Contem(TOpcaoImagemC AO) const { return FBits & (1u << int(AO)); }
  bool Vazio() const { return FBits == 0; }
  int Bits() const { return FBits; }
  friend bool operator==(const TOpcoesImagemC&, const TOpcoesImagemC&) = default;

private:
  std::uint8_t FBits = 0;
};

// A picture with alpha. Its content never changes after it is made: a new picture is a new
// object, so the looks derived from it can be cached inside it and die with it.
class TImagemPngC {
public:
  // Any picture format the engine reads, converted to a PNG with an alpha channel; nothing
  // when the data does not decode.
  static std::shared_ptr<const TImagemPngC> DeBytes(const void* ADados, std::size_t ABytes);
  static std::shared_ptr<const TImagemPngC> DeArquivo(const std::filesystem::path& AArquivo);
  static std::shared_ptr<const TImagemPngC> DePixels(motor::TPixels APixels);

  int Largura() const { return FPixels.Largura; }
  int Altura() const { return FPixels.Altura; }
  const motor::TPixels& Pixels() const { return FPixels; }
  // The PNG file's bytes (encoded on the first request for a picture made from pixels).
  const std::vector<std::uint8_t>& BytesPng() const;

  // The picture as it looks with the options (itself for none), made once per option set.
  const motor::TPixels& Aparencia(TOpcoesImagemC AOpcoes) const;

  explicit TImagemPngC(motor::TPixels APixels) : FPixels(std::move(APixels)) {}

private:
  motor::TPixels FPixels;
  mutable std::vector<std::uint8_t> FPng;
  mutable std::array<std::unique_ptr<motor::TPixels>, 4> FAparencias;
};

// Pixels made grey and/or faded as a disabled glyph looks: grey level (77 R + 150 G + 29 B) / 256
// at full strength, then alpha × 127 / 256. Premultiplied pixels stay premultiplied.
motor::TPixels AplicarOpcoes(const motor::TPixels& APixels, TOpcoesImagemC AOpcoes);

// Blends the pixels at (x, y) in the canvas's logical coordinates.
void DesenharPixels(TCanvas& AC, const motor::TPixels& APixels, int AX, int AY);
