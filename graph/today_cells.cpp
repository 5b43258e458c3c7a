/*
 * Turns a date text into the grid position of today's pair of cells, or into nothing when the pair
 * does not fit the grid or the date overflows 16 bits.
 */
#include "graph/today_cells.h"

#include "solar/int16.h"
#include "stations/date_text.h"
#include "stations/text_value.h"

namespace minasera::graph {

std::optional<TodayCells> TodayCellsOf(std::u16string_view dateText, std::u16string_view yearText,
                                       int rows, int cols, int fixedRows, int fixedCols) {
  stations::TodayCell today{};
  try {
    today = stations::ReadTodayCell(dateText);
  } catch (const solar::Int16Overflow&) {
    return std::nullopt;
  }
  // Testing col + 1 covers the sunset cell, which stands right of the sunrise cell.
  const bool inside =
      today.row >= fixedRows && today.row < rows && today.col >= fixedCols && today.col + 1 < cols;
  if (!inside) {
    return std::nullopt;
  }
  return TodayCells{today.row, today.col, stations::Val(yearText) == today.year};
}

}  // namespace minasera::graph
