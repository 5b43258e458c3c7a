#pragma once

#include <string>
#include <string_view>

namespace minasera::zones {

// A calendar date of the proleptic Gregorian calendar.
struct CivilDate {
  int year = 0;
  int month = 0;  // 1..12
  int day = 0;    // 1..31
};

// The date days after (or before, when negative) date.
CivilDate AddDays(const CivilDate& date, int days);

// "YYYY-MM-DD".
std::string DateText(const CivilDate& date);

// The UTC instant of a Japan Standard Time HHMM text on the JST date: the
// time 9 hours earlier, with its own date, "2012-12-31T21:50Z". Hours of 24
// and more, which the model leaves unreduced, count into the following day.
// A text that is not four digits (the polar markers "****" and "----") is
// returned unchanged.
std::string UtcInstant(const CivilDate& jstDate, std::string_view jstTime);

// The HHMM of that instant within its UTC day ("2150"); markers unchanged.
std::string UtcTime(std::string_view jstTime);

}  // namespace minasera::zones
