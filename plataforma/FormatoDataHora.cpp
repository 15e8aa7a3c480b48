#include "plataforma/FormatoDataHora.h"

#include <cctype>
#include <cstdio>
#include <string_view>

#include "plataforma/Texto.h"

namespace {
const char* const kMeses[] = {"janeiro", "fevereiro", "março",    "abril",   "maio",     "junho",
                              "julho",   "agosto",    "setembro", "outubro", "novembro", "dezembro"};
const char* const kMesesCurtos[] = {"jan", "fev", "mar", "abr", "mai", "jun", "jul", "ago", "set", "out", "nov", "dez"};
const char* const kDias[] = {"domingo",      "segunda-feira", "terça-feira", "quarta-feira",
                             "quinta-feira", "sexta-feira",   "sábado"};
const char* const kDiasCurtos[] = {"dom", "seg", "ter", "qua", "qui", "sex", "sáb"};
constexpr const char* kDataCurta = "dd/mm/yyyy";
constexpr const char* kDataLonga = "dddd, d 'de' mmmm 'de' yyyy";
constexpr const char* kHoraCurta = "hh:nn";
constexpr const char* kHoraLonga = "hh:nn:ss";

bool Comeca(const std::string& s, std::size_t i, std::string_view p) {
  return i <= s.size() && TTexto::IguaisSemCaixa(std::string_view(s).substr(i, p.size()), p);
}

// A calendar filled by hand may hold a month or weekday out of range: no name for those.
template <std::size_t N>
const char* Nome(const char* const (&nomes)[N], int indice) {
  return indice >= 0 && indice < int(N) ? nomes[indice] : "";
}

std::string Numero(int v, int digitos) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%0*d", digitos, v);
  return buf;
}

class TFormatador {
public:
  explicit TFormatador(const TPartesDataHora& p) : P(p) {}

  void Formatar(const std::string& f, std::string& saida, int profundidade = 0) {
    // The 12-hour clock applies to the whole pattern once a marker appears anywhere in it.
    const bool doze = Comeca12(f);
    char ultimaLetra = 0;
    std::size_t i = 0;
    while (i < f.size()) {
      const char c = f[i];
      const char l = TTexto::MinusculaAscii(c);
      auto contar = [&] {
        std::size_t n = 0;
        while (i + n < f.size() && TTexto::MinusculaAscii(f[i + n]) == l) ++n;
        i += n;
        return int(n);
      };
      if (c == '\'' || c == '"') {
        const std::size_t fim = f.find(c, i + 1);
        saida += f.substr(i + 1, fim == std::string::npos ? std::string::npos : fim - i - 1);
        i = fim == std::string::npos ? f.size() : fim + 1;
        continue;
      }
      if (l == 'a') {
        if (Comeca(f, i, "am/pm") || Comeca(f, i, "a/p")) {
          const bool longo = Comeca(f, i, "am/pm");
          const bool maiuscula = std::isupper(static_cast<unsigned char>(c)) != 0;
          std::string m = P.Hora < 12 ? (longo ? "am" : "a") : (longo ? "pm" : "p");
          if (maiuscula) m = TTexto::MaiusculasAscii(m);
          saida += m;
          i += longo ? 5 : 3;
        } else if (Comeca(f, i, "ampm")) {
          saida += P.Hora < 12 ? "AM" : "PM";
          i += 4;
        } else {
          saida += c;
          ++i;
        }
        ultimaLetra = 'a';
        continue;
      }
      if (l == '/') {
        saida += '/';
        ++i;
        continue;
      }
      if (l == ':') {
        saida += ':';
        ++i;
        continue;
      }
      if (!std::isalpha(static_cast<unsigned char>(c))) {
        saida += c;
        ++i;
        continue;
      }
      // An "m" right after an hour is the minutes ("hh:mm").
      const char token = l == 'm' && ultimaLetra == 'h' ? 'n' : l;
      ultimaLetra = token;
      switch (token) {
        case 'd': {
          const int n = contar();
          if (n == 1)
            saida += std::to_string(P.Dia);
          else if (n == 2)
            saida += Numero(P.Dia, 2);
          else if (n == 3)
            saida += Nome(kDiasCurtos, P.DiaDaSemana);
          else if (n == 4)
            saida += Nome(kDias, P.DiaDaSemana);
          else if (profundidade < 2)
            Formatar(n == 5 ? kDataCurta : kDataLonga, saida, profundidade + 1);
          break;
        }
        case 'm': {
          const int n = contar();
          if (n == 1)
            saida += std::to_string(P.Mes);
          else if (n == 2)
            saida += Numero(P.Mes, 2);
          else if (n == 3)
            saida += Nome(kMesesCurtos, P.Mes - 1);
          else
            saida += Nome(kMeses, P.Mes - 1);
          break;
        }
        case 'n': {
          const int n = contar();
          saida += n == 1 ? std::to_string(P.Minuto) : Numero(P.Minuto, 2);
          break;
        }
        case 'y': {
          const int n = contar();
          saida += n <= 2 ? Numero(P.Ano % 100, 2) : Numero(P.Ano, 4);
          break;
        }
        case 'h': {
          const int n = contar();
          int h = P.Hora;
          if (doze) h = h % 12 == 0 ? 12 : h % 12;
          saida += n == 1 ? std::to_string(h) : Numero(h, 2);
          break;
        }
        case 's': {
          const int n = contar();
          saida += n == 1 ? std::to_string(P.Segundo) : Numero(P.Segundo, 2);
          break;
        }
        case 'z': {
          const int n = contar();
          saida += n < 3 ? std::to_string(P.Milissegundo) : Numero(P.Milissegundo, 3);
          break;
        }
        case 't': {
          const int n = contar();
          if (profundidade < 2) Formatar(n == 1 ? kHoraCurta : kHoraLonga, saida, profundidade + 1);
          break;
        }
        case 'c': {
          contar();
          if (profundidade < 2) {
            Formatar(kDataCurta, saida, profundidade + 1);
            if (P.Hora || P.Minuto || P.Segundo || P.Milissegundo) {
              saida += ' ';
              Formatar(kHoraLonga, saida, profundidade + 1);
            }
          }
          break;
        }
        default:
          saida += c;
          ++i;
          break;
      }
    }
  }

private:
  static bool Comeca12(const std::string& f) {
    bool literal = false;
    char aspa = 0;
    for (std::size_t i = 0; i < f.size(); ++i) {
      if (literal) {
        if (f[i] == aspa) literal = false;
        continue;
      }
      if (f[i] == '\'' || f[i] == '"') {
        literal = true;
        aspa = f[i];
        continue;
      }
      if (Comeca(f, i, "am/pm") || Comeca(f, i, "a/p") || Comeca(f, i, "ampm")) return true;
    }
    return false;
  }
  const TPartesDataHora& P;
};
}  // namespace

std::string FormatarData(const std::string& padrao, TDataHora valor) {
  const TPartesDataHora p = PartesDe(valor);
  std::string saida;
  TFormatador(p).Formatar(padrao, saida);
  return saida;
}

std::string FormatarData(const std::string& padrao, const std::tm& valor, int milissegundo) {
  TPartesDataHora p;
  p.Ano = valor.tm_year + 1900;
  p.Mes = valor.tm_mon + 1;
  p.Dia = valor.tm_mday;
  p.Hora = valor.tm_hour;
  p.Minuto = valor.tm_min;
  p.Segundo = valor.tm_sec;
  p.Milissegundo = milissegundo;
  p.DiaDaSemana = valor.tm_wday;
  std::string saida;
  TFormatador(p).Formatar(padrao, saida);
  return saida;
}
