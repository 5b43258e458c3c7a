#include "graph/today_marker.h"

#include "solar/int16.h"
#include "stations/annual_table.h"

namespace minasera::graph {

namespace {

constexpr int kMonthField = 1080;
constexpr int kFieldsLeft = 660;

double DaysOf(std::int16_t month, std::int16_t year) {
  switch (month) {
    case 1:
    case 3:
    case 5:
    case 7:
    case 8:
    case 10:
    case 12:
      return 31;
    case 4:
    case 6:
    case 9:
    case 11:
      return 30;
    case 2:
      return stations::IsLeapYear(year) ? 29 : 28;
    default:
      return 0;
  }
}

}  // namespace

std::int16_t MarkerX(std::int16_t month, std::int16_t day, std::int16_t year) {
  const std::int16_t months = solar::CheckedInt16(month - 1, "marker month");
  const std::int16_t field = solar::CheckedInt16(months * kMonthField, "marker field");
  const std::int16_t base = solar::CheckedInt16(field + kFieldsLeft, "marker base");
  const double days = DaysOf(month, year);
  if (days == 0) {
    return base;
  }
  return solar::RoundToInt16(kMonthField / days * day + base, "marker x");
}

}  // namespace minasera::graph
