#include <gtest/gtest.h>

#include "plataforma/FormatoNumero.h"

namespace {

TEST(FormatoNumero, PadroesDoSistemaComSeparadoresBrasileiros) {
  struct Caso {
    const char* Padrao;
    double Valor;
    const char* Esperado;
  } casos[] = {
      {"R$ #,##0.00", 1234.5, "R$ 1.234,50"},
      {"R$ #,##0.00", 0, "R$ 0,00"},
      {"R$ #,##0.00", 1234567.891, "R$ 1.234.567,89"},
      {"R$ #,##0.00", -5, "-R$ 5,00"},
      {"#,##0.00", 999.995, "1.000,00"},  // carry through the thousands
      {"#,##0.00", 1.005, "1,01"},        // decimal form, not 1.00499999...
      {"#,##0.00", 0.125, "0,13"},        // half away from zero, not to even
      {"#,##0.00", -0.004, "0,00"},       // rounds to zero: no sign
      {"0.0", 3.14159, "3,1"},
      {"0.0", 12, "12,0"},
      {"0.0", -2.25, "-2,3"},
      {",0.##", 1234.5, "1.234,5"},
      {",0.##", 1234, "1.234"},  // no decimals left: no separator
      {",0.##", 0.004, "0"},
      {",0.##", 1e9, "1.000.000.000"},
      {"0.####", 0.00012345, "0,0001"},
      {"0.####", 2.5, "2,5"},
      {"0", 2.5, "3"},
      {"0", 1234567, "1234567"},  // no comma: no grouping
      {"0", 1e-20, "0"},
      {"#.##", 0.5, ",5"},
  };
  for (const Caso& c : casos) EXPECT_EQ(FormatarNumero(c.Padrao, c.Valor), c.Esperado) << c.Padrao << " " << c.Valor;
}

TEST(FormatoNumero, SeparadoresExplicitos) {
  EXPECT_EQ(FormatarNumero("#,##0.00", 1234.5, TConfigFormato{'.', ','}), "1,234.50");
}

}  // namespace
