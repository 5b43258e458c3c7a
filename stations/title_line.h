#pragma once

#include <string>
#include <string_view>

namespace minasera::stations {

// The pieces of the title line of a printed table, all as shown.
struct TitlePieces {
  std::string_view year;        // text of the year list, "2013"
  std::string_view icao;        // location indicator, may be empty
  std::string_view station;     // text of the station list
  std::string_view latText;     // "35 33 12 N"
  std::string_view lonText;     // "139 46 52 E"
  std::string_view elevText;    // text of the elevation, "21"
  std::string_view heightDiff;  // caption of lbl(36), "-6"
};

// "2013年  ミナセラ    【RJTT  東京(羽田)】     35 33 12 N   139 46 52 E    ELV=21
// EH=MSL+15    ⊿H=-6" (one line). Without an indicator the name follows the
// bracket directly.
std::string TitleLine(const TitlePieces& p);

// The title of a place that is no station of the catalogue: its
// coordinates stand where a station's indicator and name would, and the
// elevation and heights, which it has none of, are left out.
// "2013年  ミナセラ    【35 33 12 N   139 46 52 E】"
std::string PlaceTitleLine(std::string_view year, std::string_view latText,
                           std::string_view lonText);

// The title of a table whose times are UTC: title followed by "    UTC".
std::string UtcTitleLine(std::string_view title);

// The title of a table whose times are on another clock than JST: title,
// four blanks and the clock's name ("UTC", "Europe/London", "UTC+05:30").
std::string ClockTitleLine(std::string_view title, std::string_view clockName);

// The note under the title of a table whose times are UTC.
inline constexpr std::string_view kUtcNote =
    "Times in UTC, rows by JST date: a time before 0900 JST, as every sunrise in Japan, "
    "belongs to the previous UTC day.";

}  // namespace minasera::stations
