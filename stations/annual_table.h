#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "solar/coef.h"
#include "solar/int16.h"
#include "solar/sunrise.h"

namespace minasera::stations {

// The annual table: 32 rows x 36 columns of texts. Row 0 holds "*" above
// each month's sunrise column, column 0 the day numbers "1".."31". Month m
// (1..12) owns the sunrise column 3m-2, the sunset column 3m-1 and, for
// January to November, the empty spacer column 3m. Days a month does not
// have stay empty.
inline constexpr int kTableRows = 32;
inline constexpr int kTableCols = 36;
inline constexpr std::string_view kHeaderMark = "*";

inline constexpr std::array<std::string_view, 12> kMonthNames = {
    "January", "February", "March",     "April",   "May",      "June",
    "July",    "August",   "September", "October", "November", "December"};

constexpr int SunriseColumn(int month) {
  return 3 * month - 2;
}
constexpr int SunsetColumn(int month) {
  return 3 * month - 1;
}

// The four-year rule alone, as the table applies it: y == Int(y / 4) x 4.
// 2100 counts as a leap year.
bool IsLeapYear(double year);

// The years whose days the four-year rule counts right: 1901 to 2099.
inline constexpr int kFirstYear = 1901;
inline constexpr int kLastYear = 2099;

// The year list of the window and of the page: from kYearsBeforeToday
// before the clock's year to kYearsAfterToday after it, the clock's year
// chosen. It may hold years outside kFirstYear..kLastYear, which are then
// refused when chosen.
inline constexpr int kYearsBeforeToday = 1;
inline constexpr int kYearsAfterToday = 10;

// Those years as a text: kFirstYear, between, kLastYear ("1901-2099" for
// "-", "1901 to 2099" for " to ").
std::string YearRangeText(std::string_view between);

// 28/29 for February, 30 or 31 for the others.
int DaysInMonth(int month, bool leapYear);

class AnnualTable {
 public:
  // The table with day numbers and header marks only, every time cell empty.
  static AnnualTable Empty();

  const std::string& TextMatrix(int row, int col) const { return cells_[Index(row, col)]; }
  void SetTextMatrix(int row, int col, std::string text) {
    cells_[Index(row, col)] = std::move(text);
  }

 private:
  static std::size_t Index(int row, int col) {
    return static_cast<std::size_t>(row) * kTableCols + static_cast<std::size_t>(col);
  }
  std::array<std::string, kTableRows * kTableCols> cells_;
};

// The date under computation, as the window keeps it after a run: the
// year, 12 and 31, and whether February had 29 days.
struct YearState {
  std::int16_t CurYear = 0;
  std::int16_t CurMonth = 0;
  std::int16_t CurDay = 0;
  bool LeapYear = false;
};

// Computes every day of the year in calendar order and hands each result to
// write(row, col, text): a day's sunrise, then its sunset, taken where the
// sun's centre stands at the depression whose sine is horizonSine (see
// solar/sunrise.h). yearValue is the numeric value of the year text;
// CurYear is it rounded to 16 bits, the leap rule tests it unrounded.
// Writes 730 cells, 732 in a leap year. Throws solar::Int16Overflow for a
// year outside the 16-bit range.
template <typename Write>
void Calcells(const solar::Coef& coef, double yearValue, float latitude, float longitude,
              double horizonSine, YearState& state, Write&& write) {
  state.CurYear = solar::RoundToInt16(yearValue, "year");
  const bool leap = IsLeapYear(yearValue);
  for (std::int16_t m = 1; m <= 12; ++m) {
    state.CurMonth = m;
    const int days = DaysInMonth(m, leap);
    for (std::int16_t d = 1; d <= days; ++d) {
      state.CurDay = d;
      solar::DayTimes times = solar::CalsunriseSunset(
          coef, state.CurYear, state.CurMonth, state.CurDay, latitude, longitude, horizonSine);
      write(d, SunriseColumn(m), std::move(times.sunrise));
      write(d, SunsetColumn(m), std::move(times.sunset));
    }
    if (m == 2) {
      state.LeapYear = leap;
    }
  }
}

// The same at the station table's horizon, as the window computes it.
template <typename Write>
void Calcells(const solar::Coef& coef, double yearValue, float latitude, float longitude,
              YearState& state, Write&& write) {
  Calcells(coef, yearValue, latitude, longitude, solar::kHorizonSine, state,
           std::forward<Write>(write));
}

// The whole table of a year: Empty() filled by Calcells, at the station
// table's horizon unless told another depression's sine.
AnnualTable ComputeAnnualTable(const solar::Coef& coef, double yearValue, float latitude,
                               float longitude, YearState* state = nullptr,
                               double horizonSine = solar::kHorizonSine);

}  // namespace minasera::stations
