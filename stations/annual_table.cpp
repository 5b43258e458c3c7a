/*
 * Builds a year's table of texts: the fixed labels go in first, then Calcells hands over each time
 * with its row and column to be stored.
 */
#include "stations/annual_table.h"

#include <cmath>

#include "solar/int.h"

namespace minasera::stations {

bool IsLeapYear(double year) {
  // A fractional year is never a leap year: 2024.4 / 4 floors to 506, and 506 x 4 = 2024 differs
  // from 2024.4.
  return year == solar::Int(year / 4) * 4;
}

int DaysInMonth(int month, bool leapYear) {
  static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month == 2 && leapYear) {
    return 29;
  }
  // month must be 1 to 12; it is not checked here.
  return kDays[month - 1];
}

std::string YearRangeText(std::string_view between) {
  return std::to_string(kFirstYear) + std::string(between) + std::to_string(kLastYear);
}

AnnualTable AnnualTable::Empty() {
  AnnualTable t;
  for (int r = 1; r < kTableRows; ++r) {
    t.SetTextMatrix(r, 0, std::to_string(r));
  }
  for (int c = 1; c < kTableCols; c += 3) {
    t.SetTextMatrix(0, c, std::string(kHeaderMark));
  }
  return t;
}

AnnualTable ComputeAnnualTable(const solar::Coef& coef, double yearValue, float latitude,
                               float longitude, YearState* state, double horizonSine) {
  AnnualTable table = AnnualTable::Empty();
  // Stands in when the caller wants no state, since Calcells writes its progress through a
  // reference.
  YearState local;
  Calcells(coef, yearValue, latitude, longitude, horizonSine, state != nullptr ? *state : local,
           [&](int row, int col, solar::TimeText text) {
             table.SetTextMatrix(row, col, std::move(text));
           });
  return table;
}

}  // namespace minasera::stations
