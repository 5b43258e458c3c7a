#pragma once

#include <ostream>
#include <string>
#include <string_view>

#include "solar/sunrise.h"
#include "stations/annual_table.h"
#include "stations/title_line.h"
#include "tools/table/utc.h"

namespace minasera::tools {

// The CSV headers of one place and of every station, and with twilight.
inline constexpr std::string_view kCsvHeader = "date,sunrise,sunset\n";
inline constexpr std::string_view kAllCsvHeader = "station,indicator,date,sunrise,sunset\n";
inline constexpr std::string_view kTwilightCsvHeader = "date,dawn,sunrise,sunset,dusk\n";
inline constexpr std::string_view kAllTwilightCsvHeader =
    "station,indicator,date,dawn,sunrise,sunset,dusk\n";

// The UTF-8 byte order mark --bom writes before the CSV, so that a
// spreadsheet that guesses the encoding reads the Japanese names.
inline constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

// The times as written: JST HHMM, or with utc the UTC instants
// ("2012-12-31T21:50Z"). Markers stay markers either way.
struct Times {
  bool utc = false;
};

// One day's times as the model gives them, JST HHMM or a marker. dawn and
// dusk are empty where no twilight is asked for (the model never gives an
// empty time): the line then has no twilight columns.
struct DayTexts {
  std::string_view sunrise;
  std::string_view sunset;
  std::string_view dawn;
  std::string_view dusk;
};

// The texts of day (1..31) of month (1..12) from the annual table, with
// dawn and dusk from the twilight's annual table (its sunrise and sunset
// columns) when there is one. A day the month does not have gives empty
// texts.
DayTexts DayOf(const stations::AnnualTable& table, const stations::AnnualTable* twilight, int month,
               int day);

// Appends one CSV line "<prefix>date[,dawn],sunrise,sunset[,dusk]" for the
// JST date.
void AppendDayRow(std::string& buf, std::string_view prefix, const CivilDate& date,
                  const DayTexts& texts, Times times);

// Appends the CSV lines of every day of year from its annual table, with
// the twilight columns from the twilight's table when there is one.
void AppendYearRows(std::string& buf, std::string_view prefix, const stations::AnnualTable& table,
                    const stations::AnnualTable* twilight, int year, Times times);

// A time of the JST date as written: the text itself, or with utc its UTC
// instant (UtcInstant). Markers stay markers either way.
std::string TimeAsWritten(const CivilDate& date, std::string_view time, Times times);

// The annual table with every time as the HHMM of its UTC instant within
// its UTC day (UtcTime): the cells of the twelve months' sunrise and sunset
// columns that hold a time. Markers, empty cells, day numbers and the
// header marks stay as they are.
stations::AnnualTable UtcTable(const stations::AnnualTable& table);

// The annual table as aligned text: title, with utc a note on the UTC
// dates, the month names over their columns, then days 1 to 31. Each month
// takes "HHMM HHMM" and two blanks, the day number three places.
void WriteAnnualText(std::ostream& out, std::string_view title, const stations::AnnualTable& table,
                     Times times);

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
