#include "stations/date_text.h"

#include <gtest/gtest.h>

#include <ctime>
#include <limits>

#include "solar/int16.h"

namespace minasera::stations {
namespace {

struct DateCase {
  const char16_t* text;
  int year, month, day;
};

TEST(DateText, OnlyTheLengthDecidesTheLayout) {
  const DateCase cases[] = {
      {u"2013/11/21", 2013, 11, 21}, {u"13/11/21", 2013, 11, 21}, {u"2012/02/29", 2012, 2, 29},
      {u"26/12/22", 2026, 12, 22},   {u"", 2000, 0, 0},           {u"ab/cd/ef", 2000, 0, 0},
      {u"11/21/2013", 11, 0, 13},  // a 10-character text is yyyy/mm/dd, whatever it holds
      {u"2013-11-21", 2013, 11, 21}, {u"2013/1/21", 4013, 3, 0},  // 9 characters: yy/mm/dd
  };
  for (const DateCase& c : cases) {
    const DateParts d = ReadDateText(c.text);
    EXPECT_EQ(d.year, c.year) << std::u16string_view(c.text).size();
    EXPECT_EQ(d.month, c.month);
    EXPECT_EQ(d.day, c.day);
    EXPECT_EQ(CurrentYearOf(c.text), c.year);
  }
}

TEST(DateText, AYearBeyondSixteenBitsIsAnError) {
  EXPECT_THROW(ReadDateText(u"99999/1/21"), solar::Int16Overflow);
  EXPECT_THROW(CurrentYearOf(u"31000/01/01"), solar::Int16Overflow);
}

TEST(TodayCell, RowIsTheDayColumnTheMonthsSunrise) {
  struct Case {
    const char16_t* text;
    int row, col, year;
  } cases[] = {{u"2013/11/21", 21, 31, 2013},
               {u"13/11/21", 21, 31, 2013},
               {u"2013/01/01", 1, 1, 2013},
               {u"2013/12/31", 31, 34, 2013},
               {u"11/21/2013", 13, -2, 11},  // month first: outside the table
               {u"x", 0, -2, 2000}};
  for (const auto& c : cases) {
    const TodayCell t = ReadTodayCell(c.text);
    EXPECT_EQ(t.row, c.row);
    EXPECT_EQ(t.col, c.col);
    EXPECT_EQ(t.year, c.year);
  }
}

// Milliseconds since 1970 of a UTC date and time, by the C library's own
// calendar, not the one under test.
std::int64_t UtcMilliseconds(int year, int month, int day, int hour, int minute, int second,
                             int millisecond = 0) {
  std::tm t{};
  t.tm_year = year - 1900;
  t.tm_mon = month - 1;
  t.tm_mday = day;
  t.tm_hour = hour;
  t.tm_min = minute;
  t.tm_sec = second;
  return static_cast<std::int64_t>(timegm(&t)) * 1000 + millisecond;
}

TEST(JstDateText, IsTheDateNineHoursAheadOfUtc) {
  constexpr std::int64_t kLast = std::numeric_limits<std::int64_t>::max();
  constexpr std::int64_t kFirst = std::numeric_limits<std::int64_t>::min();
  const struct {
    const char* name;
    std::int64_t instant;
    const char* text;
  } cases[] = {
      {"the epoch", 0, "1970/01/01"},
      {"the last millisecond of a day in Japan", UtcMilliseconds(2026, 6, 21, 14, 59, 59, 999),
       "2026/06/21"},
      {"the first millisecond of the next", UtcMilliseconds(2026, 6, 21, 15, 0, 0), "2026/06/22"},
      {"New Year in Japan, 20:00 on New Year's Eve in UTC", UtcMilliseconds(2026, 12, 31, 20, 0, 0),
       "2027/01/01"},
      {"20:00 UTC on New Year's Day, already the 2nd in Japan",
       UtcMilliseconds(2027, 1, 1, 20, 0, 0), "2027/01/02"},
      {"leap day begins in Japan", UtcMilliseconds(2028, 2, 28, 15, 0, 0), "2028/02/29"},
      {"before 1970, a day turning in Japan", UtcMilliseconds(1969, 12, 31, 15, 0, 0),
       "1970/01/01"},
      {"before 1970, one millisecond earlier", UtcMilliseconds(1969, 12, 31, 14, 59, 59, 999),
       "1969/12/31"},
      {"the first day of year 1 in Japan", UtcMilliseconds(0, 12, 31, 15, 0, 0), "0001/01/01"},
      {"one millisecond before year 1 in Japan", UtcMilliseconds(0, 12, 31, 14, 59, 59, 999), ""},
      {"the last millisecond of 9999 in Japan", UtcMilliseconds(9999, 12, 31, 14, 59, 59, 999),
       "9999/12/31"},
      {"year 10000 in Japan", UtcMilliseconds(9999, 12, 31, 15, 0, 0), ""},
      {"the largest instant", kLast, ""},
      {"the smallest instant", kFirst, ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(JstDateText(c.instant), c.text) << c.name << " (" << c.instant << " ms)";
  }
}

}  // namespace
}  // namespace minasera::stations
