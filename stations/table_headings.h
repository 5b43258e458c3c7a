#pragma once

#include <string>
#include <string_view>

namespace minasera::stations {

// The annual table's rows and columns in words, as a screen reader names
// them (UTF-8). The layout is the one of annual_table.h: row 0 and column 0
// are its header row and day column, month m owns the sunrise column 3m-2
// and the sunset column 3m-1.

// "8月" for month 8: a month as one short word, as on the page's month
// buttons; empty outside 1-12.
std::string MonthWord(int month);

// "日出" for a sunrise column, "日没" for a sunset column: the event a
// column holds, as a header under its month; empty for column 0, the
// spacer columns and columns outside 0-35.
std::string EventHeading(int col);

// "今日": what today's two cells say to a reader besides their colour.
inline constexpr std::string_view kTodayWord = "今日";

// "8月 日出" for August's sunrise column, "8月 日没" for its sunset column;
// empty for column 0, the spacer columns and columns outside 0-35.
std::string ColumnHeading(int col);

// "23" for row 23: the day, 1-31; empty for row 0 and rows outside 0-31.
std::string RowHeading(int row);

// "8月23日 日出" for row 23 of August's sunrise column; empty wherever
// ColumnHeading or RowHeading is. Whether the month has that day is not
// asked: a day it lacks holds no time to describe.
std::string CellDescription(int row, int col);

}  // namespace minasera::stations
