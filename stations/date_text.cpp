#include "stations/date_text.h"

#include <cmath>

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
