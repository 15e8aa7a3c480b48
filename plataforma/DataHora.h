// A calendar date with a time of day as data holds it: no time zone, millisecond precision.
#pragma once
#include <chrono>
#include <optional>
#include <string>

using TDataHora = std::chrono::local_time<std::chrono::milliseconds>;

// The parts of a moment, for building and formatting one.
struct TPartesDataHora {
  int Ano = 1970, Mes = 1, Dia = 1;
  int Hora = 0, Minuto = 0, Segundo = 0, Milissegundo = 0;
  int DiaDaSemana = 4;  // 0 = Sunday (read only: derived from the date)
};

// The moment of those parts; none when a part is out of its range (31 February, hour 24).
std::optional<TDataHora> DataHoraDe(int AAno, int AMes, int ADia, int AHora = 0, int AMinuto = 0, int ASegundo = 0,
                                    int AMilissegundo = 0);
TPartesDataHora PartesDe(TDataHora AV);

// The text data is stored with: "2026-12-13 08:40:00", ".250" added for milliseconds, the
// time left out at midnight ("2026-12-13").
std::string TextoIsoDe(TDataHora AV);
// Reads "yyyy-mm-dd", optionally followed by " hh:nn", ":ss" and ".fff" (a "T" may stand
// for the blank); none for anything else.
std::optional<TDataHora> LerDataHoraIso(const std::string& ATexto);
