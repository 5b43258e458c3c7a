#pragma once

#include <string>
#include <string_view>

namespace minasera::stations {

// How a shown year is named where a short name is wanted: the caption of
// the page's table and the title of its browser tab, its bookmarks and its
// saved pages (UTF-8). The printed title line is title_line.h's.

// The name of a place that is no station, its two coordinates as the
// station data shows them: "35.5533 N 139.7811 E", "35 33 12 N 139 46 52 E".
std::string PlaceName(std::string_view latText, std::string_view lonText);

// "東京(羽田) 2026年 日出・日没": name is a station's name or a PlaceName,
// year the text of the year list.
std::string TableCaption(std::string_view name, std::string_view year);

// "東京(羽田) 2026年 — ミナセラ": the same name and year, then the program's.
std::string DocumentTitle(std::string_view name, std::string_view year);

}  // namespace minasera::stations
