#pragma once

#include <string>
#include <string_view>

namespace minasera::web {

// The name the page saves a year's CSV under: what the table is of, the
// year, and the clock where it is not JST, joined by "-":
//   "東京(羽田)-2026.csv"                 a station, by its catalogue name
//   "35.55N_139.78E-2026.csv"             a place, by its latitude and
//   "353312N_1394652E-2026.csv"           longitude texts without blanks
//   "78.2232N_15.6267E-2027-UTC.csv"      a place outside the JST day
//   "51.4775N_0.4614W-2026-Europe_London.csv", "...-UTC+0530.csv"
// The name is whole on the file systems of Windows, macOS and Linux: an
// offset's ":" goes, and every other character Windows refuses (a zone's
// "/", the controls, \ * ? " < > |) becomes "_". The catalogue's names
// hold none of them.
std::string CsvFileName(std::string_view what, int year, std::string_view clock);

// What a place's CSV is named by: "35.55N_139.78E" of "35.55 N" and
// "139.78 E", "353312N_1394652E" of "35 33 12 N" and "139 46 52 E".
std::string PlaceFileWord(std::string_view latText, std::string_view lonText);

}  // namespace minasera::web
