/*
 * Formats a double against a picture pattern in three steps. Analisar reads the placeholder run
 * into digit counts and a grouping flag. Digitos turns the value into rounded integer and decimal
 * digit strings taken from its decimal text. FormatarNumero then pads, trims and groups them and
 * joins the configured separators, prefix, suffix and sign.
 */
#include "plataforma/FormatoNumero.h"

#include <cmath>
#include <cstdio>
#include <string_view>

namespace {

bool EhMarcador(char AC) { return AC == '0' || AC == '#' || AC == '.' || AC == ','; }

// For "#,##0.0#": MinInteiros 1, MinDecimais 1, MaxDecimais 2, Milhar true.
struct TPadrao {
  std::string Prefixo, Sufixo;
  int MinInteiros = 0, MinDecimais = 0, MaxDecimais = 0;
  bool Milhar = false;
};

TPadrao Analisar(const std::string& APadrao) {
  TPadrao p;
  // Only the first unbroken stretch of placeholders counts; later ones fall into Sufixo. A pattern
  // without any becomes the prefix of an integer with no decimals.
  const size_t ini = APadrao.find_first_of("0#.,");
  if (ini == std::string::npos) {
    p.Prefixo = APadrao;
    return p;
  }
  size_t fim = ini;
  while (fim < APadrao.size() && EhMarcador(APadrao[fim])) ++fim;
  p.Prefixo = APadrao.substr(0, ini);
  p.Sufixo = APadrao.substr(fim);
  bool decimal = false;
  for (size_t i = ini; i < fim; ++i) {
    const char c = APadrao[i];
    if (c == '.') {
      decimal = true;
    } else if (c == ',') {
      // A comma after the point does not group anything.
      if (!decimal) p.Milhar = true;
    } else if (decimal) {
      ++p.MaxDecimais;
      // MinDecimais is the position of the last "0" after the point, so "0.#0" keeps two decimals.
      if (c == '0') p.MinDecimais = p.MaxDecimais;
    } else if (c == '0') {
      ++p.MinInteiros;
    }
  }
  return p;
}

// Digits of |valor| rounded half away from zero to `casas` decimals, split at the point.
// The value is first written with 15 significant digits, the precision a double holds, so
// that 1.005 is rounded as the 1.005 a person wrote rather than as 1.00499999...
void Digitos(double AValor, int ACasas, std::string& AInteiros, std::string& ADecimais) {
  char buf[40];
  // 15 significant digits: 1.005 becomes "1.00500000000000e+00" and is rounded from those digits.
  std::snprintf(buf, sizeof buf, "%.14e", std::fabs(AValor));
  const std::string_view s(buf);
  const size_t e = s.find('e');
  std::string mantissa;
  for (char c : s.substr(0, e))
    if (c != '.') mantissa += c;
  const int expoente = std::stoi(std::string(s.substr(e + 1)));
  // Place the point: `mantissa` holds d.ddd × 10^expoente.
  std::string todos;  // digits with the point after position `ponto`
  // ponto is the number of digits before the point: 0.00123 has exponent -3, so ponto -2 puts two
  // zeros ahead of the mantissa, with the point at 0.
  int ponto = expoente + 1;
  if (ponto <= 0) {
    todos = std::string(static_cast<size_t>(-ponto), '0') + mantissa;
    ponto = 0;
  } else {
    todos = mantissa;
    if (static_cast<int>(todos.size()) < ponto) todos.append(static_cast<size_t>(ponto) - todos.size(), '0');
  }
  const int guardar = ponto + ACasas;
  if (static_cast<int>(todos.size()) > guardar) {
    // The digit after the last kept one decides. A carry turns trailing 9s to 0, and an all-9 run
    // gains a leading 1: 9.995 to two places becomes "1000" with the point after two digits.
    const bool sobe = todos[static_cast<size_t>(guardar)] >= '5';
    todos.resize(static_cast<size_t>(guardar));
    if (sobe) {
      int i = guardar - 1;
      while (i >= 0 && todos[static_cast<size_t>(i)] == '9') todos[static_cast<size_t>(i--)] = '0';
      if (i >= 0)
        ++todos[static_cast<size_t>(i)];
      else
        todos.insert(todos.begin(), '1'), ++ponto;
    }
  } else {
    todos.append(static_cast<size_t>(guardar) - todos.size(), '0');
  }
  AInteiros = todos.substr(0, static_cast<size_t>(ponto));
  ADecimais = todos.substr(static_cast<size_t>(ponto));
  const size_t nz = AInteiros.find_first_not_of('0');
  // A value below 1 leaves no integer digits; FormatarNumero pads them back to MinInteiros.
  AInteiros = nz == std::string::npos ? std::string() : AInteiros.substr(nz);
}

// Separators go every three digits from the right: "1234567" gives "1.234.567".
std::string Agrupar(const std::string& AInteiros, char ASeparador) {
  std::string r;
  const int n = static_cast<int>(AInteiros.size());
  for (int i = 0; i < n; ++i) {
    if (i > 0 && (n - i) % 3 == 0) r += ASeparador;
    r += AInteiros[static_cast<size_t>(i)];
  }
  return r;
}

}  // namespace

std::string FormatarNumero(const std::string& APadrao, double AValor, const TConfigFormato& AConfig) {
  if (!std::isfinite(AValor)) return std::isnan(AValor) ? "NAN" : (AValor > 0 ? "INF" : "-INF");
  const TPadrao p = Analisar(APadrao);
  std::string inteiros, decimais;
  Digitos(AValor, p.MaxDecimais, inteiros, decimais);
  // Zero is judged after rounding, so -0.004 with "0.00" gives "0,00" with no minus sign.
  const bool zero = inteiros.empty() && decimais.find_first_not_of('0') == std::string::npos;
  if (static_cast<int>(inteiros.size()) < p.MinInteiros)
    inteiros.insert(0, static_cast<size_t>(p.MinInteiros) - inteiros.size(), '0');
  while (static_cast<int>(decimais.size()) > p.MinDecimais && decimais.back() == '0') decimais.pop_back();
  std::string numero = p.Milhar ? Agrupar(inteiros, AConfig.SeparadorMilhar) : inteiros;
  if (!decimais.empty()) numero += AConfig.SeparadorDecimal + decimais;
  if (numero.empty()) numero.push_back('0');  // "#" alone on zero still writes something
  // The sign precedes the prefix: -1 with "R$ 0.00" gives "-R$ 1,00".
  return (AValor < 0 && !zero ? "-" : "") + p.Prefixo + numero + p.Sufixo;
}
