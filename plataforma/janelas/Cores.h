#pragma once
#include <cstdint>

// Colours are 32-bit values 0x00BBGGRR, with two reserved values: clNone (draw nothing) and
// clDefault (take the colour of the role from the theme).
using TCor = std::uint32_t;

inline constexpr TCor clNone = 0x1FFFFFFF;
inline constexpr TCor clDefault = 0x20000000;
inline constexpr TCor clBlack = 0x000000;
inline constexpr TCor clWhite = 0xFFFFFF;
inline constexpr TCor clRed = 0x0000FF;
inline constexpr TCor clGreen = 0x008000;
inline constexpr TCor clBlue = 0xFF0000;
inline constexpr TCor clBtnFace = 0xF0F0F0;  // the default colour of forms and containers
inline constexpr TCor clWindowText = 0x000000;

inline constexpr std::uint8_t CorR(TCor c) { return c & 0xFF; }
inline constexpr std::uint8_t CorG(TCor c) { return (c >> 8) & 0xFF; }
inline constexpr std::uint8_t CorB(TCor c) { return (c >> 16) & 0xFF; }
inline constexpr TCor Rgb(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  return TCor(r) | (TCor(g) << 8) | (TCor(b) << 16);
}
// The opaque premultiplied ARGB pixel of a colour (the pixel format of TBitmap32).
inline constexpr std::uint32_t PixelDe(TCor c) {
  return 0xFF000000u | (std::uint32_t(CorR(c)) << 16) | (std::uint32_t(CorG(c)) << 8) | CorB(c);
}
inline constexpr TCor CorDePixel(std::uint32_t p) { return Rgb((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF); }
