#include "stations/table_headings.h"

#include "stations/annual_table.h"

namespace minasera::stations {

namespace {

// Month 1-12 and whether the column holds sunrises; month 0 when the
// column holds no times.
struct Column {
  int month = 0;
  bool sunrise = false;
};

Column ColumnOf(int col) {
  if (col < 1 || col >= kTableCols || col % 3 == 0) {
    return {};
  }
  return {col / 3 + 1, col % 3 == 1};
}

std::string EventOf(const Column& c) {
  return c.sunrise ? "日出" : "日没";
}

}  // namespace

std::string MonthWord(int month) {
  return month < 1 || month > 12 ? std::string() : std::to_string(month) + "月";
}

std::string EventHeading(int col) {
  const Column c = ColumnOf(col);
  return c.month == 0 ? std::string() : EventOf(c);
}

std::string ColumnHeading(int col) {
  const Column c = ColumnOf(col);
  return c.month == 0 ? std::string() : MonthWord(c.month) + " " + EventOf(c);
}

std::string RowHeading(int row) {
  return row < 1 || row >= kTableRows ? std::string() : std::to_string(row);
}

std::string CellDescription(int row, int col) {
  const Column c = ColumnOf(col);
  if (c.month == 0 || RowHeading(row).empty()) {
    return {};
  }
  return MonthWord(c.month) + RowHeading(row) + "日 " + EventOf(c);
}

}  // namespace minasera::stations
