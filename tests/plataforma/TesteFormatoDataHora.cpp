/*
 * Tests Portuguese date and time patterns on TDataHora and on C calendar fields, and checks them
 * against strftime. Also tests conversion to and from the stored ISO text, and a date-time dataset
 * field. Momento builds values through DataHoraDe with value(), so an invalid date in a test
 * throws there and fails the test.
 */
#include <gtest/gtest.h>

#include <ctime>

#include "plataforma/DataHora.h"
#include "plataforma/FormatoDataHora.h"
#include "plataforma/dados/ConjuntoDados.h"

namespace {

// The arguments are year, month, day, hour, minute, second and milliseconds, where 42 prints as
// "042" under "zzz".
TDataHora Momento(int AA, int AM, int AD, int AH = 0, int AN = 0, int AS = 0, int AZ = 0) {
  return DataHoraDe(AA, AM, AD, AH, AN, AS, AZ).value();
}

// "mm" right after an hour means minutes, and quoted text is copied as is. An am/pm marker
// switches to a 12-hour clock: 14 becomes "2 pm", 0:30 becomes "12:30 AM" and noon becomes "12
// PM". "c" drops a midnight time, and "yyyy" pads year 5 to "0005".
TEST(FormatoDataHora, PadroesEmPortugues) {
  const TDataHora tarde = Momento(2026, 3, 7, 14, 5, 9, 42);  // a Saturday
  const TDataHora manha = Momento(2026, 12, 13, 0, 30);       // a Sunday, half past midnight
  struct Caso {
    const char* Padrao;
    TDataHora Valor;
    const char* Esperado;
  } casos[] = {
      {"dd/mm/yyyy", tarde, "07/03/2026"},
      {"d/m/yy", tarde, "7/3/26"},
      {"hh:mm", tarde, "14:05"},  // "mm" right after the hour is the minutes
      {"hh:nn:ss.zzz", tarde, "14:05:09.042"},
      {"h:n:s.z", tarde, "14:5:9.42"},
      {"dd/mm hh\"h\"nn", tarde, "07/03 14h05"},
      {"dddd, d 'de' mmmm 'de' yyyy", tarde, "sábado, 7 de março de 2026"},
      {"ddd dd mmm", manha, "dom 13 dez"},
      {"DD/MM/YYYY HH:NN", manha, "13/12/2026 00:30"},  // letters in either case
      {"ddddd", tarde, "07/03/2026"},
      {"dddddd", manha, "domingo, 13 de dezembro de 2026"},
      {"c", tarde, "07/03/2026 14:05:09"},
      {"c", Momento(2026, 3, 7), "07/03/2026"},  // midnight: the date alone
      {"t", tarde, "14:05"},
      {"tt", tarde, "14:05:09"},
      {"h:nn am/pm", tarde, "2:05 pm"},
      {"hh:nn AM/PM", manha, "12:30 AM"},
      {"h a/p", tarde, "2 p"},
      {"h ampm", Momento(2026, 1, 1, 12), "12 PM"},
      {"'dia' d 'am/pm'", tarde, "dia 7 am/pm"},  // quoted text stays, and is no 12-hour marker
      {"yyyy-mm-dd", Momento(5, 1, 2), "0005-01-02"},
      {"", tarde, ""},
      {"dd 'sem fim", tarde, "07 sem fim"},  // an unclosed quote runs to the end
  };
  for (const Caso& k : casos) EXPECT_EQ(FormatarData(k.Padrao, k.Valor), k.Esperado) << k.Padrao;
}

// tm_year counts from 1900 and tm_mon from 0. The weekday is set by hand because nothing here
// normalizes the fields; 6 is Saturday.
std::tm Calendario(int AA, int AM, int AD, int AH, int AN, int AS, int ADiaDaSemana) {
  std::tm t{};
  t.tm_year = AA - 1900;
  t.tm_mon = AM - 1;
  t.tm_mday = AD;
  t.tm_hour = AH;
  t.tm_min = AN;
  t.tm_sec = AS;
  t.tm_wday = ADiaDaSemana;
  return t;
}

// The C library's calendar fields give the same text as the C library's own formatting, for
// the patterns the log lines and file names are written with.
TEST(FormatoDataHora, CamposDoCalendarioComoOFormatoDaBibliotecaC) {
  const std::tm calendarios[] = {
      Calendario(2026, 3, 7, 14, 5, 9, 6), Calendario(2026, 12, 31, 23, 59, 59, 4), Calendario(2000, 1, 1, 0, 0, 0, 6),
      Calendario(1999, 10, 9, 8, 7, 6, 6), Calendario(2026, 6, 15, 12, 30, 0, 1),
  };
  const struct {
    const char* Padrao;
    const char* FormatoC;
  } pares[] = {
      {"dd_mm_yyyy-hh_nn", "%d_%m_%Y-%H_%M"},
      {"dd/mm/yyyy hh:nn:ss", "%d/%m/%Y %H:%M:%S"},
      {"hh:nn:ss", "%H:%M:%S"},
  };
  for (const std::tm& t : calendarios)
    for (const auto& p : pares) {
      char esperado[64];
      // strftime returns 0 when the text does not fit or is empty. The assertion guards the
      // comparison against an unfilled buffer.
      ASSERT_GT(std::strftime(esperado, sizeof esperado, p.FormatoC, &t), 0u);
      EXPECT_EQ(FormatarData(p.Padrao, t), esperado) << p.Padrao;
    }

  const std::tm t = Calendario(2026, 3, 7, 4, 5, 9, 6);
  // std::tm has no milliseconds, so they are passed separately: 7 prints as "007".
  EXPECT_EQ(FormatarData("hh:nn:ss.zzz", t, 7), "04:05:09.007");
  EXPECT_EQ(FormatarData("dddd, d 'de' mmmm", t), "sábado, 7 de março");
  // Fields filled by hand may be out of range: the numbers are written, no name is made up.
  std::tm fora = t;
  fora.tm_mon = 12;
  fora.tm_wday = -1;
  // A month index of 12 is outside 0..11. It is printed as 13, and weekday -1 leaves both names
  // empty.
  EXPECT_EQ(FormatarData("ddd|mmm|mm", fora), "||13");
}

TEST(FormatoDataHora, TextoArmazenadoIdaEVolta) {
  // DataHoraDe checks the calendar, leap years included, and refuses hour 24 and minute 60.
  EXPECT_FALSE(DataHoraDe(2026, 2, 29).has_value()) << "2026 is not a leap year";
  EXPECT_TRUE(DataHoraDe(2024, 2, 29).has_value());
  EXPECT_FALSE(DataHoraDe(2026, 13, 1).has_value());
  EXPECT_FALSE(DataHoraDe(2026, 1, 1, 24).has_value());
  EXPECT_FALSE(DataHoraDe(2026, 1, 1, 0, 60).has_value());

  EXPECT_EQ(TextoIsoDe(Momento(2026, 12, 13, 8, 40)), "2026-12-13 08:40:00");
  // A value at midnight with zero milliseconds is written as the date alone. Milliseconds appear
  // only when they are non-zero.
  EXPECT_EQ(TextoIsoDe(Momento(2026, 12, 13)), "2026-12-13");
  EXPECT_EQ(TextoIsoDe(Momento(2026, 12, 13, 0, 0, 0, 250)), "2026-12-13 00:00:00.250");

  // Date and time may be split by a space or "T", and seconds are optional. A fraction of one to
  // three digits is scaled to milliseconds, so ".5" gives 500. Four digits, an hour with no
  // minutes, or a trailing space make the text unreadable.
  struct {
    const char* Texto;
    std::optional<TDataHora> Esperado;
  } leituras[] = {
      {"2026-12-13", Momento(2026, 12, 13)},
      {"2026-12-13 08:40", Momento(2026, 12, 13, 8, 40)},
      {"2026-12-13T08:40:05", Momento(2026, 12, 13, 8, 40, 5)},
      {"2026-12-13 08:40:05.5", Momento(2026, 12, 13, 8, 40, 5, 500)},
      {"2026-12-13 08:40:05.123", Momento(2026, 12, 13, 8, 40, 5, 123)},
      {"2026-02-30", std::nullopt},
      {"2026-12-13 25:00", std::nullopt},
      {"13/12/2026", std::nullopt},
      {"2026-12-13 08", std::nullopt},
      {"2026-12-13 08:40:05.1234", std::nullopt},
      {"2026-12-13 ", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& k : leituras) EXPECT_EQ(LerDataHoraIso(k.Texto), k.Esperado) << k.Texto;
}

// FindField matches the name ignoring case. A text value in the stored ISO form reads as a date,
// other text keeps its string but gives no date, and a missing value reads as null.
TEST(FormatoDataHora, CampoDataHoraDoConjuntoDeDados) {
  TConjuntoDados ds;
  ds.AdicionarCampo("Quando", ftDateTime);
  ds.Open();
  ds.AdicionarRegistro({Momento(2026, 12, 13, 8, 40)});
  ds.AdicionarRegistro({std::string("2026-01-02 03:04")});
  ds.AdicionarRegistro({std::string("ontem")});
  ds.AdicionarRegistro({});
  ds.First();
  TCampo* f = ds.FindField("quando");
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->DataType(), ftDateTime);
  EXPECT_FALSE(f->Numerico());
  EXPECT_EQ(f->AsDateTime(), Momento(2026, 12, 13, 8, 40));
  EXPECT_EQ(f->AsString(), "2026-12-13 08:40:00");
  ds.Next();
  EXPECT_EQ(f->AsDateTime(), Momento(2026, 1, 2, 3, 4)) << "a text in the stored form is read";
  ds.Next();
  EXPECT_EQ(f->AsDateTime(), std::nullopt) << "any other text is no date";
  EXPECT_EQ(f->AsString(), "ontem");
  ds.Next();
  EXPECT_TRUE(f->IsNull());
  EXPECT_EQ(f->AsDateTime(), std::nullopt);
  EXPECT_EQ(f->AsString(), "");

  // Edited and posted like any other value.
  ds.First();
  // Editing follows the order Edit, SetValor, Post. The new midnight value then shows as the date
  // only.
  ASSERT_TRUE(ds.Edit());
  ASSERT_TRUE(f->SetValor(Momento(2027, 6, 1)));
  ds.Post();
  EXPECT_EQ(f->AsString(), "2027-06-01");
}

}  // namespace
