#include "plataforma/DataHora.h"

#include <cstdio>

using namespace std::chrono;

std::optional<TDataHora> DataHoraDe(int ano, int mes, int dia, int hora, int minuto, int segundo, int milissegundo) {
  const year_month_day ymd{year{ano}, month{unsigned(mes)}, day{unsigned(dia)}};
  if (mes < 1 || mes > 12 || dia < 1 || dia > 31 || !ymd.ok()) return std::nullopt;
  if (hora < 0 || hora > 23 || minuto < 0 || minuto > 59 || segundo < 0 || segundo > 59 || milissegundo < 0 ||
      milissegundo > 999)
    return std::nullopt;
  return local_days{ymd} + hours{hora} + minutes{minuto} + seconds{segundo} + milliseconds{milissegundo};
}

TPartesDataHora PartesDe(TDataHora v) {
  const local_days dias = floor<days>(v);
  const year_month_day ymd{dias};
  const hh_mm_ss<milliseconds> hms{v - dias};
  TPartesDataHora p;
  p.Ano = int(ymd.year());
  p.Mes = int(unsigned(ymd.month()));
  p.Dia = int(unsigned(ymd.day()));
  p.Hora = int(hms.hours().count());
  p.Minuto = int(hms.minutes().count());
  p.Segundo = int(hms.seconds().count());
  p.Milissegundo = int(hms.subseconds().count());
  p.DiaDaSemana = int(weekday{dias}.c_encoding());
  return p;
}

std::string TextoIsoDe(TDataHora v) {
  const TPartesDataHora p = PartesDe(v);
  char buf[48];
  int n = std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", p.Ano, p.Mes, p.Dia);
  if (p.Hora || p.Minuto || p.Segundo || p.Milissegundo)
    n += std::snprintf(buf + n, sizeof buf - std::size_t(n), " %02d:%02d:%02d", p.Hora, p.Minuto, p.Segundo);
  if (p.Milissegundo) std::snprintf(buf + n, sizeof buf - std::size_t(n), ".%03d", p.Milissegundo);
  return buf;
}

namespace {
// Reads exactly `n` digits at `i`.
bool Digitos(const std::string& s, std::size_t& i, int n, int& v) {
  if (i + std::size_t(n) > s.size()) return false;
  v = 0;
  for (int k = 0; k < n; ++k, ++i) {
    if (s[i] < '0' || s[i] > '9') return false;
    v = v * 10 + (s[i] - '0');
  }
  return true;
}
bool Caractere(const std::string& s, std::size_t& i, char c) {
  if (i >= s.size() || s[i] != c) return false;
  ++i;
  return true;
}
}  // namespace

std::optional<TDataHora> LerDataHoraIso(const std::string& texto) {
  std::size_t i = 0;
  int a, m, d, h = 0, n = 0, s = 0, z = 0;
  if (!Digitos(texto, i, 4, a) || !Caractere(texto, i, '-') || !Digitos(texto, i, 2, m) || !Caractere(texto, i, '-') ||
      !Digitos(texto, i, 2, d))
    return std::nullopt;
  if (i < texto.size()) {
    if (texto[i] != ' ' && texto[i] != 'T') return std::nullopt;
    ++i;
    if (!Digitos(texto, i, 2, h) || !Caractere(texto, i, ':') || !Digitos(texto, i, 2, n)) return std::nullopt;
    if (i < texto.size() && (!Caractere(texto, i, ':') || !Digitos(texto, i, 2, s))) return std::nullopt;
    if (i < texto.size()) {
      if (!Caractere(texto, i, '.')) return std::nullopt;
      // One to three digits of fraction: ".5" is half a second.
      const std::size_t ini = i;
      while (i < texto.size() && i - ini < 3 && texto[i] >= '0' && texto[i] <= '9') z = z * 10 + (texto[i++] - '0');
      if (i == ini) return std::nullopt;
      for (std::size_t k = i - ini; k < 3; ++k) z *= 10;
    }
    if (i != texto.size()) return std::nullopt;
  }
  return DataHoraDe(a, m, d, h, n, s, z);
}
