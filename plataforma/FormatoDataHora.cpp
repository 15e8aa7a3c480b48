/*
 * Formats a date and time against a picture pattern by walking the pattern once, turning each run
 * of one letter into a field and copying the rest as written. Both public overloads gather the
 * value into a TPartesDataHora and hand it to a TFormatador, which reads the pattern left to
 * right. The named forms (ddddd, dddddd, t, tt, c) expand by calling Formatar again on the fixed
 * Brazilian patterns below, at most two levels deep. Names come from fixed tables, so the result
 * never consults the machine's locale.
 */
#include "plataforma/FormatoDataHora.h"

#include <cctype>
#include <cstdio>
#include <string_view>

#include "plataforma/Texto.h"

namespace {
// Indexed from 0: the month tables by Mes - 1, the weekday tables by DiaDaSemana with 0 as
// domingo, as tm_wday counts.
const char* const kMeses[] = {"janeiro", "fevereiro", "março",    "abril",   "maio",     "junho",
                              "julho",   "agosto",    "setembro", "outubro", "novembro", "dezembro"};
const char* const kMesesCurtos[] = {"jan", "fev", "mar", "abr", "mai", "jun", "jul", "ago", "set", "out", "nov", "dez"};
const char* const kDias[] = {"domingo",      "segunda-feira", "terça-feira", "quarta-feira",
                             "quinta-feira", "sexta-feira",   "sábado"};
const char* const kDiasCurtos[] = {"dom", "seg", "ter", "qua", "qui", "sex", "sáb"};
// These patterns are read by the same Formatar, so their letters follow the same rules, such as
// "nn" for minutes.
constexpr const char* kDataCurta = "dd/mm/yyyy";
constexpr const char* kDataLonga = "dddd, d 'de' mmmm 'de' yyyy";
constexpr const char* kHoraCurta = "hh:nn";
constexpr const char* kHoraLonga = "hh:nn:ss";

// Case-insensitive test for AP at position AI; the AI <= size check keeps substr from throwing at
// the end of the pattern.
bool Comeca(const std::string& AS, std::size_t AI, std::string_view AP) {
  return AI <= AS.size() && TTexto::IguaisSemCaixa(std::string_view(AS).substr(AI, AP.size()), AP);
}

// A calendar filled by hand may hold a month or weekday out of range: no name for those.
template <std::size_t N>
const char* Nome(const char* const (&ANomes)[N], int AIndice) {
  return AIndice >= 0 && AIndice < int(N) ? ANomes[AIndice] : "";
}

// Pads with zeros to at least ADigitos but never cuts: Numero(5, 2) gives "05", Numero(123, 2)
// gives "123".
std::string Numero(int AV, int ADigitos) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%0*d", ADigitos, AV);
  return buf;
}

class TFormatador {
public:
  explicit TFormatador(const TPartesDataHora& AP) : P(AP) {}

  // AProfundidade counts nested expansions; at depth 2 the named forms write nothing, which bounds
  // the recursion.
  void Formatar(const std::string& AF, std::string& ASaida, int AProfundidade = 0) {
    // The 12-hour clock applies to the whole pattern once a marker appears anywhere in it.
    const bool doze = Comeca12(AF);
    // Last field letter seen; separators and other non-letters leave it alone, so in "hh:mm" it
    // still holds 'h' when the "m" comes.
    char ultimaLetra = 0;
    std::size_t i = 0;
    while (i < AF.size()) {
      const char c = AF[i];
      const char l = TTexto::MinusculaAscii(c);
      // Consumes the run of the current letter in either case and returns its length: on "DDdd,"
      // it returns 4 and leaves i on the comma.
      auto contar = [&] {
        std::size_t n = 0;
        while (i + n < AF.size() && TTexto::MinusculaAscii(AF[i + n]) == l) ++n;
        i += n;
        return int(n);
      };
      // The quotes themselves are dropped: "'de'" writes "de". A quote never closed copies the
      // rest of the pattern.
      if (c == '\'' || c == '"') {
        const std::size_t fim = AF.find(c, i + 1);
        ASaida += AF.substr(i + 1, fim == std::string::npos ? std::string::npos : fim - i - 1);
        i = fim == std::string::npos ? AF.size() : fim + 1;
        continue;
      }
      if (l == 'a') {
        // "am/pm" must be tested before "a/p"; an "a" that starts neither marker, nor "ampm", is
        // plain text.
        if (Comeca(AF, i, "am/pm") || Comeca(AF, i, "a/p")) {
          const bool longo = Comeca(AF, i, "am/pm");
          const bool maiuscula = std::isupper(static_cast<unsigned char>(c)) != 0;
          // Hours 0 to 11 are am, 12 to 23 pm; "AM/PM" writes "PM" at 15h, while "ampm" is always
          // upper case.
          std::string m = P.Hora < 12 ? (longo ? "am" : "a") : (longo ? "pm" : "p");
          if (maiuscula) m = TTexto::MaiusculasAscii(m);
          ASaida += m;
          i += longo ? 5 : 3;
        } else if (Comeca(AF, i, "ampm")) {
          ASaida += P.Hora < 12 ? "AM" : "PM";
          i += 4;
        } else {
          ASaida += c;
          ++i;
        }
        ultimaLetra = 'a';
        continue;
      }
      if (l == '/') {
        ASaida += '/';
        ++i;
        continue;
      }
      if (l == ':') {
        ASaida += ':';
        ++i;
        continue;
      }
      if (!std::isalpha(static_cast<unsigned char>(c))) {
        ASaida += c;
        ++i;
        continue;
      }
      // An "m" right after an hour is the minutes ("hh:mm").
      const char token = l == 'm' && ultimaLetra == 'h' ? 'n' : l;
      ultimaLetra = token;
      switch (token) {
        // Five letters give the short date and six or more the long date.
        case 'd': {
          const int n = contar();
          if (n == 1)
            ASaida += std::to_string(P.Dia);
          else if (n == 2)
            ASaida += Numero(P.Dia, 2);
          else if (n == 3)
            ASaida += Nome(kDiasCurtos, P.DiaDaSemana);
          else if (n == 4)
            ASaida += Nome(kDias, P.DiaDaSemana);
          else if (AProfundidade < 2)
            Formatar(n == 5 ? kDataCurta : kDataLonga, ASaida, AProfundidade + 1);
          break;
        }
        case 'm': {
          const int n = contar();
          if (n == 1)
            ASaida += std::to_string(P.Mes);
          else if (n == 2)
            ASaida += Numero(P.Mes, 2);
          else if (n == 3)
            ASaida += Nome(kMesesCurtos, P.Mes - 1);
          else
            ASaida += Nome(kMeses, P.Mes - 1);
          break;
        }
        case 'n': {
          const int n = contar();
          ASaida += n == 1 ? std::to_string(P.Minuto) : Numero(P.Minuto, 2);
          break;
        }
        case 'y': {
          const int n = contar();
          // One or two letters give two digits (2024 becomes "24"); three or more give the full
          // year padded to four.
          ASaida += n <= 2 ? Numero(P.Ano % 100, 2) : Numero(P.Ano, 4);
          break;
        }
        case 'h': {
          const int n = contar();
          int h = P.Hora;
          // Maps to 1-12 for the 12-hour clock: 0 becomes 12, 12 stays 12, 13 becomes 1.
          if (doze) h = h % 12 == 0 ? 12 : h % 12;
          ASaida += n == 1 ? std::to_string(h) : Numero(h, 2);
          break;
        }
        case 's': {
          const int n = contar();
          ASaida += n == 1 ? std::to_string(P.Segundo) : Numero(P.Segundo, 2);
          break;
        }
        case 'z': {
          const int n = contar();
          // Fewer than three letters write the milliseconds unpadded; "zzz" writes 7 as "007".
          ASaida += n < 3 ? std::to_string(P.Milissegundo) : Numero(P.Milissegundo, 3);
          break;
        }
        case 't': {
          const int n = contar();
          if (AProfundidade < 2) Formatar(n == 1 ? kHoraCurta : kHoraLonga, ASaida, AProfundidade + 1);
          break;
        }
        case 'c': {
          contar();
          if (AProfundidade < 2) {
            Formatar(kDataCurta, ASaida, AProfundidade + 1);
            // At exactly midnight, with all time parts zero, "c" writes only the date.
            if (P.Hora || P.Minuto || P.Segundo || P.Milissegundo) {
              ASaida += ' ';
              Formatar(kHoraLonga, ASaida, AProfundidade + 1);
            }
          }
          break;
        }
        // Letters with no meaning, such as "x", are copied one at a time.
        default:
          ASaida += c;
          ++i;
          break;
      }
    }
  }

private:
  // Looks for a 12-hour marker outside quoted text, so "'am/pm'" written as a literal leaves the
  // 24-hour clock in place.
  static bool Comeca12(const std::string& AF) {
    bool literal = false;
    char aspa = 0;
    for (std::size_t i = 0; i < AF.size(); ++i) {
      if (literal) {
        if (AF[i] == aspa) literal = false;
        continue;
      }
      if (AF[i] == '\'' || AF[i] == '"') {
        literal = true;
        aspa = AF[i];
        continue;
      }
      if (Comeca(AF, i, "am/pm") || Comeca(AF, i, "a/p") || Comeca(AF, i, "ampm")) return true;
    }
    return false;
  }
  // Held by reference: each caller builds the formatter and uses it in one statement while the
  // parts are alive.
  const TPartesDataHora& P;
};
}  // namespace

std::string FormatarData(const std::string& APadrao, TDataHora AValor) {
  const TPartesDataHora p = PartesDe(AValor);
  std::string saida;
  TFormatador(p).Formatar(APadrao, saida);
  return saida;
}

std::string FormatarData(const std::string& APadrao, const std::tm& AValor, int AMilissegundo) {
  TPartesDataHora p;
  // tm_year 124 becomes 2024 and tm_mon 0 becomes month 1.
  p.Ano = AValor.tm_year + 1900;
  p.Mes = AValor.tm_mon + 1;
  p.Dia = AValor.tm_mday;
  p.Hora = AValor.tm_hour;
  p.Minuto = AValor.tm_min;
  p.Segundo = AValor.tm_sec;
  p.Milissegundo = AMilissegundo;
  p.DiaDaSemana = AValor.tm_wday;
  std::string saida;
  TFormatador(p).Formatar(APadrao, saida);
  return saida;
}
