// The clock's date text, whatever the clock gives.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "solar/int16.h"
#include "stations/date_text.h"
#include "tests/fuzz/fuzz_check.h"

namespace st = minasera::stations;

namespace {

template <typename F>
auto UnlessOverflow(F read) -> std::optional<decltype(read())> {
  try {
    return read();
  } catch (const minasera::solar::Int16Overflow&) {
    return std::nullopt;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::u16string text = minasera::fuzz::PairedUnits(data, size);
  const std::string shown = "length " + std::to_string(text.size());

  const auto date = UnlessOverflow([&] { return st::ReadDateText(text); });
  const auto year = UnlessOverflow([&] { return st::CurrentYearOf(text); });
  const auto cell = UnlessOverflow([&] { return st::ReadTodayCell(text); });

  // Only the year is open-ended: a month or day is two characters.
  FUZZ_CHECK(date.has_value() == year.has_value(), shown);
  FUZZ_CHECK(cell.has_value() == year.has_value(), shown);
  if (!year) {
    return 0;
  }
  // The window marks today's cell from one reading and the table's year from
  // the other; they must name the same date.
  FUZZ_CHECK(date->year == *year && cell->year == *year, shown);
  FUZZ_CHECK(cell->row == date->day, shown);
  // Two characters read as a number lie within -9..99, so the cell cannot
  // leave these bounds however odd the text; the caller's grid check relies
  // on the values being that small.
  FUZZ_CHECK(cell->row >= -9 && cell->row <= 99, shown);
  FUZZ_CHECK(cell->col >= -29 && cell->col <= 295, shown);
  return 0;
}
