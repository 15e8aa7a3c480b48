/*
 * Converts between a zone-less millisecond moment, its calendar parts and the ISO-like text the
 * data is stored in. DataHoraDe checks every part and builds the moment. PartesDe splits a moment
 * back into parts. TextoIsoDe formats through PartesDe. LerDataHoraIso only checks the shape of
 * the text with two cursor helpers, then hands the numbers to DataHoraDe, which does every range
 * check.
 */
#include "plataforma/DataHora.h"

#include <cstdio>

using namespace std::chrono;

std::optional<TDataHora> DataHoraDe(int AAno, int AMes, int ADia, int AHora, int AMinuto, int ASegundo,
                                    int AMilissegundo) {
  const year_month_day ymd{year{AAno}, month{unsigned(AMes)}, day{unsigned(ADia)}};
  // ok() catches impossible days: 2023-02-29 gives none, while 2024-02-29 passes.
  if (AMes < 1 || AMes > 12 || ADia < 1 || ADia > 31 || !ymd.ok()) return std::nullopt;
  if (AHora < 0 || AHora > 23 || AMinuto < 0 || AMinuto > 59 || ASegundo < 0 || ASegundo > 59 || AMilissegundo < 0 ||
      AMilissegundo > 999)
    return std::nullopt;
  // local_days counts from 1970-01-01, so that date at midnight is zero and the time fields add as
  // plain durations.
  return local_days{ymd} + hours{AHora} + minutes{AMinuto} + seconds{ASegundo} + milliseconds{AMilissegundo};
}

TPartesDataHora PartesDe(TDataHora AV) {
  // Floor rather than truncation: for -1 ms, truncation would give 1970-01-01, while floor gives
  // 1969-12-31 with time 23:59:59.999.
  const local_days dias = floor<days>(AV);
  const year_month_day ymd{dias};
  // The remainder is always within [0, 1 day), so hh_mm_ss sees a non-negative duration.
  const hh_mm_ss<milliseconds> hms{AV - dias};
  TPartesDataHora p;
  p.Ano = int(ymd.year());
  p.Mes = int(unsigned(ymd.month()));
  p.Dia = int(unsigned(ymd.day()));
  p.Hora = int(hms.hours().count());
  p.Minuto = int(hms.minutes().count());
  p.Segundo = int(hms.seconds().count());
  p.Milissegundo = int(hms.subseconds().count());
  // c_encoding counts from Sunday = 0, so 1970-01-01, a Thursday, gives 4, the struct's default.
  p.DiaDaSemana = int(weekday{dias}.c_encoding());
  return p;
}

std::string TextoIsoDe(TDataHora AV) {
  const TPartesDataHora p = PartesDe(AV);
  char buf[48];
  int n = std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", p.Ano, p.Mes, p.Dia);
  // Milliseconds alone still print the clock, so 250 ms past midnight gives "... 00:00:00.250".
  if (p.Hora || p.Minuto || p.Segundo || p.Milissegundo)
    n += std::snprintf(buf + n, sizeof buf - std::size_t(n), " %02d:%02d:%02d", p.Hora, p.Minuto, p.Segundo);
  if (p.Milissegundo) std::snprintf(buf + n, sizeof buf - std::size_t(n), ".%03d", p.Milissegundo);
  return buf;
}

namespace {
// Reads exactly `n` digits at `i`.
bool Digitos(const std::string& AS, std::size_t& AI, int AN, int& AV) {
  // The bounds are checked first. On failure the cursor may have moved, but every caller gives up
  // at once.
  if (AI + std::size_t(AN) > AS.size()) return false;
  AV = 0;
  for (int k = 0; k < AN; ++k, ++AI) {
    if (AS[AI] < '0' || AS[AI] > '9') return false;
    AV = AV * 10 + (AS[AI] - '0');
  }
  return true;
}
bool Caractere(const std::string& AS, std::size_t& AI, char AC) {
  if (AI >= AS.size() || AS[AI] != AC) return false;
  ++AI;
  return true;
}
}  // namespace

std::optional<TDataHora> LerDataHoraIso(const std::string& ATexto) {
  std::size_t i = 0;
  int a, m, d, h = 0, n = 0, s = 0, z = 0;
  if (!Digitos(ATexto, i, 4, a) || !Caractere(ATexto, i, '-') || !Digitos(ATexto, i, 2, m) ||
      !Caractere(ATexto, i, '-') || !Digitos(ATexto, i, 2, d))
    return std::nullopt;
  // Text that ends after the date means midnight.
  if (i < ATexto.size()) {
    if (ATexto[i] != ' ' && ATexto[i] != 'T') return std::nullopt;
    ++i;
    if (!Digitos(ATexto, i, 2, h) || !Caractere(ATexto, i, ':') || !Digitos(ATexto, i, 2, n)) return std::nullopt;
    // Seconds are read only when more text follows the minutes.
    if (i < ATexto.size() && (!Caractere(ATexto, i, ':') || !Digitos(ATexto, i, 2, s))) return std::nullopt;
    if (i < ATexto.size()) {
      if (!Caractere(ATexto, i, '.')) return std::nullopt;
      // One to three digits of fraction: ".5" is half a second.
      const std::size_t ini = i;
      while (i < ATexto.size() && i - ini < 3 && ATexto[i] >= '0' && ATexto[i] <= '9') z = z * 10 + (ATexto[i++] - '0');
      if (i == ini) return std::nullopt;
      // Pads the fraction to milliseconds: ".5" gives z = 5, then two multiplications give 500;
      // ".25" gives 250.
      for (std::size_t k = i - ini; k < 3; ++k) z *= 10;
    }
    // Any leftover character, a fourth fraction digit included, refuses the whole text.
    if (i != ATexto.size()) return std::nullopt;
  }
  // "2024-13-01" has the right shape but is refused here, by DataHoraDe.
  return DataHoraDe(a, m, d, h, n, s, z);
}
