#pragma once

#include <string>
#include <vector>

#include "stations/annual_table.h"
#include "zones/clock.h"
#include "zones/on_clock.h"

namespace minasera::zones {

// The annual table of year on a clock's dates: each cell the first time of
// its slot as HHMM of its date, a marker, or empty where the event falls on
// the neighbouring date; days the year does not have stay empty.
stations::AnnualTable ClockTable(const std::vector<ClockDay>& days, int year);

// The note under the title of a table on a clock's dates: what the times
// are, and the dates the table cannot show in full (two events in one cell,
// the second not shown; no event, as it passed midnight).
std::string ClockNote(const std::vector<ClockDay>& days, const Clock& clock);

}  // namespace minasera::zones
