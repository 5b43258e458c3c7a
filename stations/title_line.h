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

// The title of a table for a place that is no station: "2013年  ミナセラ
// 【35 33 12 N   139 46 52 E】".
std::string PlaceTitleLine(std::string_view year, std::string_view latText,
                           std::string_view lonText);

}  // namespace minasera::stations
