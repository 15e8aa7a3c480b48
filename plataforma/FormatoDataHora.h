// Date and time formatting with picture patterns ("dd/mm/yyyy hh:nn", "dddd, d 'de' mmmm"),
// in Brazilian Portuguese with fixed separators, so the result does not depend on the locales
// installed on the machine.
#pragma once
#include <ctime>
#include <string>

#include "plataforma/DataHora.h"

// Letters of the pattern, in either case:
//   d dd        day (dd with a leading zero)       ddd dddd   weekday name, short or long
//   ddddd       short date (dd/mm/yyyy)            dddddd     long date
//   m mm        month, or minutes right after an hour letter
//   mmm mmmm    month name, short or long          yy yyyy    year with 2 or 4 digits
//   h hh        hour (0-23, or 1-12 with am/pm)    n nn       minutes
//   s ss        seconds                            z zzz      milliseconds
//   t tt        short (hh:nn) and long (hh:nn:ss) time
//   c           short date and long time (the time left out at midnight)
//   am/pm a/p ampm   12-hour clock markers (am/pm and a/p keep the case written)
//   / :         date and time separators ("/" and ":")
//   '...' "..." copied as written; any other character is copied as well.
std::string FormatarData(const std::string& APadrao, TDataHora AValor);
// The same over the C library's calendar fields as localtime fills them (tm_year from 1900,
// tm_mon from 0), with the milliseconds they do not carry.
std::string FormatarData(const std::string& APadrao, const std::tm& AValor, int AMilissegundo = 0);
