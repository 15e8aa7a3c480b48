/*
 * Portable MulDiv: rounds the 64-bit product's magnitude, then puts the sign back.
 */
#include "plataforma/Aritmetica.h"

#include <climits>
#include <cstdlib>

int MulDiv(int AA, int AB, int AC) {
  if (AC == 0) return -1;
  const long long p = static_cast<long long>(AA) * AB;
  const long long divisor = std::llabs(static_cast<long long>(AC));
  // For example p=-7 and AC=2 give q=(7+1)/2=4 and r=-4, so −3.5 becomes −4.
  const long long q = (std::llabs(p) + divisor / 2) / divisor;
  const long long r = ((p < 0) != (AC < 0)) ? -q : q;
  if (r > INT_MAX || r < INT_MIN) return -1;
  return static_cast<int>(r);
}
