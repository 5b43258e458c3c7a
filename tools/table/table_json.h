#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "stations/annual_table.h"
#include "tools/table/horizons.h"
#include "zones/csv_rows.h"

namespace minasera::tools {

// Where the times of a JSON document are for.
struct JsonPlace {
  std::string_view station;          // the catalogue name; empty for a place given with --at
  std::string_view indicator;        // empty where the station has none, and for a place
  float latitude = 0;                // decimal degrees, north positive, as the model takes them
  float longitude = 0;               // decimal degrees, east positive
  std::string_view latText;          // "35 33 12 N", as the title shows it
  std::string_view lonText;          // "139 46 52 E"
  std::optional<float> elevationFt;  // a station's elevation above mean sea level, feet
};

// What the times of a JSON document are.
struct JsonHeader {
  JsonPlace place;
  int year = 0;
  Horizon horizon = Horizon::kStation;
  std::optional<Twilight> twilight;
  zones::Times times;
  Ephemeris ephemeris = Ephemeris::kModel;
};

// One day of a JSON document: its JST date and its times as the model gives
// them (see DayTexts).
struct JsonDay {
  zones::CivilDate date;
  zones::DayTexts texts;
};

// Every day of year from its annual table, and the twilight's (DayOf).
std::vector<JsonDay> DaysOfYear(const stations::AnnualTable& table,
                                const stations::AnnualTable* twilight, int year);

// One JSON document (RFC 8259, UTF-8, no byte order mark, ending in a
// newline), an object of two members:
//   "header": {"place": {"station", "indicator", "latitude", "longitude",
//              "latitude_text", "longitude_text", "elevation_ft"},
//              "year", "horizon", "twilight", "time_scale"}
//   "days":   [{"date", ["dawn",] "sunrise", "sunset" [, "dusk"]}, ...]
// station, indicator and elevation_ft are null for a place, indicator also
// for a station without one; latitude and longitude are the shortest
// decimals that give the model's single-precision values back; elevation_ft
// is a number of feet; horizon is "station" or "observatory"; twilight is
// "civil", "nautical", "astronomical" or null, and dawn and dusk are there
// only with a twilight; time_scale is "JST" or "UTC". The date is the JST
// date "YYYY-MM-DD"; a time is written as the CSV writes it (HHMM, or the
// UTC instant "2012-12-31T21:50Z"), a marker "****" or "----" as itself.
std::string JsonDocument(const JsonHeader& header, const std::vector<JsonDay>& days);

// The same document for the dates of a clock (zones/on_clock.h): time_scale
// is the clock's name ("UTC", "Europe/London", "UTC+05:30"), each date is
// the clock's, and each time is written as SlotAsWritten writes it, to the
// resolution, null where its date has neither time nor marker. With
// offsets, each time is followed by "<event>_offset": the clock's offset at
// its moment ("+01:00"; two joined by a blank for two times), null for a
// marker or none. With the precise ephemeris the header has "ephemeris":
// "precise" after "twilight"; with the model it has no such member, as
// before there was a choice.
std::string JsonDocumentOnClock(const JsonHeader& header, std::string_view timeScale,
                                const std::vector<zones::ClockDay>& days, zones::ClockWriting how,
                                bool offsets,
                                zones::Resolution resolution = zones::Resolution::kMinute);

}  // namespace minasera::tools
