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

inline constexpr std::uint8_t CorR(TCor AC) { return AC & 0xFF; }
inline constexpr std::uint8_t CorG(TCor AC) { return (AC >> 8) & 0xFF; }
inline constexpr std::uint8_t CorB(TCor AC) { return (AC >> 16) & 0xFF; }
inline constexpr TCor Rgb(std::uint8_t AR, std::uint8_t AG, std::uint8_t AB) {
  return TCor(AR) | (TCor(AG) << 8) | (TCor(AB) << 16);
}
// The opaque premultiplied ARGB pixel of a colour (the pixel format of TBitmap32).
inline constexpr std::uint32_t PixelDe(TCor AC) {
  return 0xFF000000u | (std::uint32_t(CorR(AC)) << 16) | (std::uint32_t(CorG(AC)) << 8) | CorB(AC);
}
inline constexpr TCor CorDePixel(std::uint32_t AP) { return Rgb((AP >> 16) & 0xFF, (AP >> 8) & 0xFF, AP & 0xFF); }
