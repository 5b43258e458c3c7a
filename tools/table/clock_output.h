#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "stations/annual_table.h"
#include "zones/clock.h"
#include "zones/on_clock.h"

namespace minasera::tools {

// How a row of a clock's date writes its times: each as its date's local
// time on the clock ("0805"), or as its UTC instant ("2026-05-11T14:59Z").
enum class ClockWriting { kLocalTimes, kUtcInstants };

// The text of one event of a clock's date in a CSV line or a JSON day: the
// slot's times joined by a blank, a marker, or "" where it has neither.
std::string SlotAsWritten(const zones::ClockSlot& slot, ClockWriting how);

// Appends the CSV lines "date[,dawn],sunrise,sunset[,dusk]" of days.
void AppendClockRows(std::string& buf, const std::vector<zones::ClockDay>& days, bool twilight,
                     ClockWriting how);

// The annual table of year on a clock's dates: each cell the first time of
// its slot as HHMM of its date, a marker, or empty where the event falls on
// the neighbouring date; days the year does not have stay empty.
stations::AnnualTable ClockTable(const std::vector<zones::ClockDay>& days, int year);

// The note under the title of a table on a clock's dates: what the times
// are, and the dates the table cannot show in full (two events in one cell,
// the second not shown; no event, as it passed midnight).
std::string ClockNote(const std::vector<zones::ClockDay>& days, const zones::Clock& clock);

}  // namespace minasera::tools
