#include "plataforma/Aritmetica.h"

#include <climits>
#include <cstdlib>

int MulDiv(int a, int b, int c) {
  if (c == 0) return -1;
  const long long p = static_cast<long long>(a) * b;
  const long long divisor = std::llabs(static_cast<long long>(c));
  const long long q = (std::llabs(p) + divisor / 2) / divisor;
  const long long r = ((p < 0) != (c < 0)) ? -q : q;
  if (r > INT_MAX || r < INT_MIN) return -1;
  return static_cast<int>(r);
}
