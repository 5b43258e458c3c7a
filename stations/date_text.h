#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace minasera::stations {

// The current date as the clock gives it: a text of exactly 10 characters
// (UTF-16 code units) is read as yyyy/mm/dd (year = its leading number,
// month = characters 6-7, day = characters 9-10); a text of any other length
// as yy/mm/dd (year = leading number + 2000, month = characters 4-5, day =
// characters 7-8). Parts that are not numbers read as 0; nothing is
// validated. Each value is rounded to a 16-bit integer (halves to even);
// a value outside that range throws solar::Int16Overflow.
struct DateParts {
  std::int16_t year;
  std::int16_t month;
  std::int16_t day;
};
DateParts ReadDateText(std::u16string_view text);

// The clock's text, yyyy/mm/dd, of the date in Japan Standard Time (UTC +
// 9 h all year, no daylight saving) at an instant given in milliseconds
// since 1970-01-01 00:00 UTC: the date the table's times are in, whatever
// zone the machine or the browser is set to. The one rule of today for the
// window (ui::JstDateText) and the page (its binding, from Date.now()).
// Empty for an instant whose Japanese date lies outside the years 1..9999.
std::string JstDateText(std::int64_t unixMilliseconds);

// Only the year of the date text, by the same rule.
std::int16_t CurrentYearOf(std::u16string_view text);

// Today's sunrise cell of the annual table: row = day, col = (month - 1) x 3
// + 1, as 32-bit values, and the year. For a text of another layout the cell
// may lie outside the table; callers check it against the grid.
struct TodayCell {
  std::int32_t row;
  std::int32_t col;
  std::int16_t year;
};
TodayCell ReadTodayCell(std::u16string_view text);

}  // namespace minasera::stations
