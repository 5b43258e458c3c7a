#pragma once

#include <ostream>
#include <string>
#include <string_view>

#include "solar/sunrise.h"
#include "stations/annual_table.h"
#include "tools/table/utc.h"

namespace minasera::tools {

// The CSV headers of one place and of every station.
inline constexpr std::string_view kCsvHeader = "date,sunrise,sunset\n";
inline constexpr std::string_view kAllCsvHeader = "station,indicator,date,sunrise,sunset\n";

// The times as written: JST HHMM, or with utc the UTC instants
// ("2012-12-31T21:50Z"). Markers stay markers either way.
struct Times {
  bool utc = false;
};

// Appends one CSV line "<prefix>date,sunrise,sunset" for the JST date.
void AppendDayRow(std::string& buf, std::string_view prefix, const CivilDate& date,
                  std::string_view sunrise, std::string_view sunset, Times times);

// Appends the CSV lines of every day of year from its annual table.
void AppendYearRows(std::string& buf, std::string_view prefix, const stations::AnnualTable& table,
                    int year, Times times);

// The annual table as aligned text: title, with utc a note on the UTC
// dates, the month names over their columns, then days 1 to 31. Each month
// takes "HHMM HHMM" and two blanks, the day number three places.
void WriteAnnualText(std::ostream& out, std::string_view title, const stations::AnnualTable& table,
                     Times times);

// The note under the title of the UTC table.
inline constexpr std::string_view kUtcNote =
    "Times in UTC, rows by JST date: a time before 0900 JST, as every sunrise in Japan, "
    "belongs to the previous UTC day.";

// Name, indicator, latitude, longitude, elevation and height difference of
// every station, tab-separated.
void WriteList(std::ostream& out);

}  // namespace minasera::tools
