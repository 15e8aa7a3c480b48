#include <gtest/gtest.h>

#include <climits>

#include "plataforma/Aritmetica.h"

// Rounding halves away from zero on either sign, and −1 for what has no answer: a zero
// divisor (one copy of this function used to divide by it) and a result beyond an int.
TEST(MulDiv, ArredondaEResponde1NegativoSemResposta) {
  struct Caso {
    int A, B, C, Esperado;
  };
  const Caso casos[] = {
      {10, 3, 4, 8},        {-10, 3, 4, -8},
      {10, -3, 4, -8},      {-10, -3, -4, -8},
      {5, 1, 2, 3},         {-5, 1, 2, -3},
      {96, 72, 96, 72},     {7, 96, 72, 9},
      {0, 5, 3, 0},         {1, 1, 0, -1},
      {0, 0, 0, -1},        {INT_MAX, 2, 1, -1},
      {INT_MIN, 1, -1, -1}, {INT_MAX, INT_MAX, INT_MAX, INT_MAX},
  };
  for (const Caso& c : casos) EXPECT_EQ(MulDiv(c.A, c.B, c.C), c.Esperado) << c.A << " × " << c.B << " / " << c.C;
}
