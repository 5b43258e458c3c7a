#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "stations/annual_table.h"
#include "zones/jst_to_utc.h"
#include "zones/on_clock.h"

namespace minasera::zones {

// The CSV that minasera-table writes and the page downloads, line by line:
// one home for its bytes, so that the two cannot differ.

// The CSV headers of one place and of every station, and with twilight.
inline constexpr std::string_view kCsvHeader = "date,sunrise,sunset\n";
inline constexpr std::string_view kAllCsvHeader = "station,indicator,date,sunrise,sunset\n";
inline constexpr std::string_view kTwilightCsvHeader = "date,dawn,sunrise,sunset,dusk\n";
inline constexpr std::string_view kAllTwilightCsvHeader =
    "station,indicator,date,dawn,sunrise,sunset,dusk\n";

// The UTF-8 byte order mark --bom writes before the CSV, so that a
// spreadsheet that guesses the encoding reads the Japanese names.
inline constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

// A CSV's first bytes: the byte order mark where bom, then the header of
// every station's lines (all) or of one place's, with the twilight's
// columns where twilight.
std::string CsvStart(bool bom, bool all, bool twilight);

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

// How a row of a clock's date writes its times: each as its date's local
// time on the clock ("0805"), or as its UTC instant ("2026-05-11T14:59Z").
enum class ClockWriting { kLocalTimes, kUtcInstants };

// The text of one event of a clock's date in a CSV line or a JSON day: the
// slot's times joined by a blank, a marker, or "" where it has neither; to
// the second with kSecond ("08:05:12", "2026-05-11T14:59:57Z"), the slot's
// times then rounded to the second (OnClock).
std::string SlotAsWritten(const ClockSlot& slot, ClockWriting how,
                          Resolution resolution = Resolution::kMinute);

// Appends the CSV lines "<prefix>date[,dawn],sunrise,sunset[,dusk]" of days.
void AppendClockRows(std::string& buf, std::string_view prefix, const std::vector<ClockDay>& days,
                     bool twilight, ClockWriting how, Resolution resolution = Resolution::kMinute);

}  // namespace minasera::zones
