// Gaussian blur of an 8-bit coverage mask, in place.
#pragma once
#include <cstdint>

namespace skm {

// Separable blur with a kernel of radius ceil(3 sigma); pixels outside the mask count as 0.
void DesfocarMascara(std::uint8_t* ADados, int ALargura, int AAltura, int APasso, double ASigma);

}  // namespace skm
