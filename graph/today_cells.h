#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "stations/colors.h"

namespace minasera::graph {

// Colours of today's two cells of the annual table, from stations/colors.h.
inline constexpr std::uint32_t kTodaySunriseBack = stations::kTodaySunriseBack;
inline constexpr std::uint32_t kTodaySunsetBack = stations::kTodaySunsetBack;
inline constexpr std::uint32_t kTodayFore = stations::kTodayFore;
inline constexpr std::uint32_t kPlainBack = stations::kPlainBack;
// In another year the two cells get kPlainBack and the table's own text
// colours back, ui::kSunriseRed and ui::kSunsetBlue.

// Today's sunrise cell (row = day, col = (month - 1) x 3 + 1; the sunset
// cell is col + 1) and whether the table shows the current year (numeric
// value of yearText equal to the date's year).
struct TodayCells {
  int row;
  int col;
  bool currentYear;
};

// Reads the date text as the clock gives it (yyyy/mm/dd or yy/mm/dd). Gives
// nothing, so that the cells are left alone, when either cell would fall
// outside the normal cells of a grid of rows x cols with fixedRows and
// fixedCols (a date text of another layout, a day 00), or when the year of
// the text does not fit 16 bits.
std::optional<TodayCells> TodayCellsOf(std::u16string_view dateText, std::u16string_view yearText,
                                       int rows, int cols, int fixedRows, int fixedCols);

}  // namespace minasera::graph
