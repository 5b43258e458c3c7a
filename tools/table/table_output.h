#pragma once

#include <ostream>
#include <string>
#include <string_view>

#include "solar/sunrise.h"
#include "stations/annual_table.h"
#include "stations/title_line.h"
#include "zones/csv_rows.h"

namespace minasera::tools {

// The annual table with every time as the HHMM of its UTC instant within
// its UTC day (UtcTime): the cells of the twelve months' sunrise and sunset
// columns that hold a time. Markers, empty cells, day numbers and the
// header marks stay as they are.
stations::AnnualTable UtcTable(const stations::AnnualTable& table);

// The annual table as aligned text: title, with utc a note on the UTC
// dates, the month names over their columns, then days 1 to 31. Each month
// takes "HHMM HHMM" and two blanks, the day number three places.
void WriteAnnualText(std::ostream& out, std::string_view title, const stations::AnnualTable& table,
                     zones::Times times);

// The same with the note under the title given (none where empty) and the
// table's cells written as they are.
void WriteNotedAnnualText(std::ostream& out, std::string_view title, std::string_view note,
                          const stations::AnnualTable& table);

// The note under the title of the UTC table.
inline constexpr std::string_view kUtcNote = stations::kUtcNote;

// Name, indicator, latitude, longitude, elevation and height difference of
// every station, tab-separated.
void WriteList(std::ostream& out);

}  // namespace minasera::tools
