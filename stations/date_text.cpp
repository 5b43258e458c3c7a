#include "stations/date_text.h"

#include <chrono>
#include <cmath>
#include <cstdio>

#include "solar/constants.h"
#include "solar/int16.h"
#include "stations/text_value.h"

namespace minasera::stations {

namespace {

constexpr std::size_t kLongForm = 10;  // yyyy/mm/dd

struct Layout {
  double yearBase;
  std::size_t monthAt;
  std::size_t dayAt;
};

Layout LayoutOf(std::u16string_view text) {
  return text.size() == kLongForm ? Layout{0, 6, 9} : Layout{2000, 4, 7};
}

double YearValue(std::u16string_view text) {
  return Val(text) + LayoutOf(text).yearBase;
}

}  // namespace

DateParts ReadDateText(std::u16string_view text) {
  const Layout l = LayoutOf(text);
  DateParts d{};
  d.year = solar::RoundToInt16(YearValue(text), "year of the date");
  d.month = solar::RoundToInt16(Val(Mid(text, l.monthAt, 2)), "month of the date");
  d.day = solar::RoundToInt16(Val(Mid(text, l.dayAt, 2)), "day of the date");
  return d;
}

std::string JstDateText(std::int64_t unixMilliseconds) {
  using namespace std::chrono;
  const milliseconds ahead = hours(static_cast<int>(solar::kZoneHours));
  // The bounds first, so that adding the zone's hours cannot overflow.
  const milliseconds first = sys_days(year(1) / January / 1).time_since_epoch() - ahead;
  const milliseconds end = sys_days(year(10000) / January / 1).time_since_epoch() - ahead;
  const milliseconds instant(unixMilliseconds);
  if (instant < first || instant >= end) {
    return {};
  }
  const year_month_day date(floor<days>(sys_time<milliseconds>(instant + ahead)));
  char text[16];
  std::snprintf(text, sizeof text, "%04d/%02u/%02u", static_cast<int>(date.year()),
                static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()));
  return text;
}

std::int16_t CurrentYearOf(std::u16string_view text) {
  return solar::RoundToInt16(YearValue(text), "year of the date");
}

TodayCell ReadTodayCell(std::u16string_view text) {
  const Layout l = LayoutOf(text);
  TodayCell c{};
  // Two characters read as a number stay within -9..99, far inside 32 bits.
  c.row = static_cast<std::int32_t>(std::nearbyint(Val(Mid(text, l.dayAt, 2))));
  c.col = static_cast<std::int32_t>(std::nearbyint((Val(Mid(text, l.monthAt, 2)) - 1) * 3 + 1));
  c.year = CurrentYearOf(text);
  return c;
}

}  // namespace minasera::stations
