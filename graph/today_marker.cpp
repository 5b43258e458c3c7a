/*
 * Computes the marker's X from the start of the month field plus the day's share of that month,
 * checking each 16-bit step.
 */
#include "graph/today_marker.h"

#include "graph/dots.h"
#include "solar/int16.h"
#include "stations/annual_table.h"

namespace minasera::graph {

namespace {

// The month lengths of the annual table, February by the same four-year rule.
double DaysOf(std::int16_t month, std::int16_t year) {
  if (month < 1 || month > 12) {
    return 0;
  }
  return stations::DaysInMonth(month, stations::IsLeapYear(year));
}

}  // namespace

std::int16_t MarkerX(std::int16_t month, std::int16_t day, std::int16_t year) {
  const std::int16_t months = solar::CheckedInt16(month - 1, "marker month");
  const std::int16_t field = solar::CheckedInt16(months * kMonthField, "marker field");
  const std::int16_t base = solar::CheckedInt16(field + kPlotLeft, "marker base");
  const double days = DaysOf(month, year);
  // A month outside 1..12 has length 0 and must not reach the division below.
  if (days == 0) {
    return base;
  }
  // 15 February 2024: 1080 / 29 * 15 + 1740 = 2298.62, rounded to 2299.
  return solar::RoundToInt16(kMonthField / days * day + base, "marker x");
}

}  // namespace minasera::graph
