// Number formatting with picture patterns ("#,##0.00", "0.0", "R$ #,##0.00"), with explicit
// separators so the result does not depend on the locales installed on the machine.
#pragma once
#include <string>

struct TConfigFormato {
  char SeparadorDecimal = ',';
  char SeparadorMilhar = '.';
};

// The Brazilian settings: decimal comma, thousands dot.
inline constexpr TConfigFormato kFormatoPtBr{',', '.'};

// Formats `valor` with the pattern:
//   0  a digit, always written;       #  a digit, written only when significant;
//   .  the decimal point (first one); ,  anywhere in the integer part: group thousands;
// anything before the first or after the last placeholder is copied as written. Values are
// rounded half away from zero at the last decimal place the pattern has, on their decimal
// form (so 1.005 with two places gives 1,01); a result that rounds to zero has no minus sign.
std::string FormatarNumero(const std::string& APadrao, double AValor, const TConfigFormato& AConfig = kFormatoPtBr);
