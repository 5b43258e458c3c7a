#pragma once

// The functions the page calls in the module (C names, exported as
// _minasera_*). Each returns a JSON text in UTF-8 that stays valid until
// the next call of any of them; texts coming in are UTF-8. Nothing here
// computes: every value comes from solar/, stations/, graph/ and places/.

extern "C" {

// "1.6": the version of the main project.
const char* minasera_version();

// The longest text, in bytes of UTF-8, that the functions below read; a
// longer one is refused as its kind (a station, place or year) is. The
// loader (js/core.js) cuts a text to just over it before it comes in.
int minasera_text_limit();

// The refusal of a zone the browser's own zones do not know either:
// {"ok":false,"kind":"zone","message":"時間帯の指定が正しくありません（unknown time zone: …）"}.
const char* minasera_zone_unknown(const char* zone);

// What the page shows around the table, each from its one home in the
// core, the window's and the printed page's own:
//   {"programName": stations::kProgramName,
//    "caption": stations::WindowCaption of the version,
//    "nothingChosen": stations::NothingChosenText(),
//    "yearList":{"before":1,"after":10},
//    "table":{"rows":32,"cols":36,"headerMark":"*"}, "colors":{...},
//    "graph":{...},
//    "sheet":{...}, "csvButton":{"text":"CSV出力","title":...}}
// caption: the window's, which the page takes as its title while nothing
// is shown; nothingChosen: the answer to a print of nothing
// (stations/messages.h); yearList: how many years the year list holds
// before the clock's year and after it (stations/annual_table.h); colors:
// "#rrggbb" by name (stations/colors.h): sunrise, sunset, title, hilite,
// todaySunriseBack, todaySunsetBack, todayFore, plainBack, monthBoxBack,
// sunriseDot, sunsetDot, graphLine, todayMarker; graph: Picture1's fixed
// parts in twips (graph/frame.h, graph/dots.h): width, height,
// twipsPerPixel, hourY, hourLineLeft, hourLineRight, monthLineTop,
// monthLineBottom, monthLines, plotLeft, monthField, markerTop,
// markerBottom, scaleY, sunriseScale and sunsetScale (the labels' texts),
// sunriseScaleX, sunsetScaleX, monthNameY, monthNameX, monthAbbrev,
// labelSize, valueLabelWidth, valueLabelHeight, dot; sheet: the printed
// table page in twips and its sizes in points (stations/table_sheet.h):
// left, pitchX, pitchY, titleY, monthY, ruleY, firstRowY, ruleLength,
// titleSize, bodySize; csvButton: the text and tooltip of the button that
// saves the shown year as CSV (stations/messages.h).
const char* minasera_facts();

// The table's words for a reader and for its month buttons:
//   {"events":[36 texts], "descriptions":[[36 texts] x 32],
//    "months":["1月", ..., "12月"], "today":"今日"}
// events: "日出" or "日没" under each time column, "" elsewhere;
// descriptions: "8月23日 日出" for TextMatrix(23, 22), "" where no time
// stands (stations/table_headings.h).
const char* minasera_table_words();

// The 188 entries of the station list in list order:
// [{"name":"旭川","indicator":"RJEC"}, ..., {"name":"---","separator":true}, ...];
// "indicator" is "" for a station without one.
const char* minasera_station_list();

// The twelve month names over the table's columns: ["January", ...].
const char* minasera_month_names();

// A year given as a text where no list limits it, the page's ?year=
// (stations/year_text.h): {"ok":true, "year":"2026"} for digits of a year
// from 1901 to 2099 (full-width ones too, leading zeros dropped);
// {"ok":false, "kind":"year", "message": stations::YearOutOfRangeText} for
// digits of another; {"ok":false, "kind":"year", "message":
// stations::YearNotANumberText} for anything else, each with the text's
// echo (tools::Shown).
const char* minasera_read_year(const char* text);

// The station a typed text names, by the lookup of minasera-table and the
// window's --station (case, full-width forms and blanks at either end
// forgiven; an indicator shared by several stations names none):
//   {"ok":true, "name":"東京(羽田)"}
//   {"ok":false, "kind":"station", "message": stations::StationNotFoundText}
// the message naming the stations the text may have meant.
const char* minasera_find_station(const char* text);

// The annual table of a station, named as minasera_find_station takes it,
// for the year of yearText, read as the window reads its year list (its
// leading number).
//   {"ok":true, "labels":{...}, "title":"...", "name":"...", "leap":bool,
//    "cells":[[36 texts] x 32], "graph":{"sunrise":{...},"sunset":{...}}}
// labels: icao, elev, eh, dh, lat, lon (lbl0, lbl34 .. lbl38 of the
// window); name: the station's own name; cells: TextMatrix rows 0..31, columns 0..35; a curve:
// "dots" [x0, y0, x1, y1, ...] in twips, "latest" and "earliest" value labels
// {"caption","top","left","tooltip","date"} or null (date: "6月21日");
// caption: "東京(羽田) 2026年 日出・日没", the table's; documentTitle:
// "東京(羽田) 2026年 — ミナセラ"; a place is named in both by its
// coordinates (stations/year_names.h); graphText: the graph in words
// (graph/summary.h). Refused:
//   {"ok":false, "kind":"separator"}              the "---" entry
//   {"ok":false, "kind":"station", "message":...} no such station, as
//                                                  minasera_find_station
//   {"ok":false, "kind":"year", "message":...}    outside 1901-2099, the
//                                                  window's message
const char* minasera_station_year(const char* name, const char* yearText);

// The same for any place, given as minasera-table --at takes it (decimal
// degrees "35.5533,139.7811" or "35 33 12 N,139 46 52 E") or as a Japanese
// input method types that (３５．５５、１３９．７８, places/typed_place.h);
// labels carry lat and lon, and eh; icao, elev and dh are "". A text the
// tool refuses gives {"ok":false, "kind":"place", "message": the page's
// sentence, "toolMessage": the tool's line}, both of the same reason
// (places/place_refusal.h); one over the text limit is refused as too long.
// The answer also says its clock: "clock" ("JST", "UTC", the zone's name)
// and "note" (what the times are, "" for JST). zoneText "" gives JST where
// every time falls inside the JST day, as minasera-table does, else UTC on
// UTC dates; a fixed offset ("UTC+05:30") that clock; any other text names
// a zone whose offsets the page gives: with offsetsText "" (or one that
// lacks a moment) the answer is {"ok":false, "kind":"moments",
// "moments":[ms, ...]}, the moments (milliseconds since 1970, UTC) whose
// offsets it needs, and offsetsText "MS SECONDS MS SECONDS ..." gives them.
// The times are those of minasera-table --zone. A fixed offset out of range
// gives {"ok":false, "kind":"zone", "message"}.
const char* minasera_place_year(const char* at, const char* yearText, const char* zoneText,
                                const char* offsetsText);

// Today as the window marks it, at the instant given in milliseconds since
// 1970-01-01 00:00 UTC (the page's Date.now()): the date in Japan Standard
// Time whatever the browser's zone, and its marks in the table of the year
// of yearText:
//   {"year":y, "cells":{"row":r,"col":c,"currentYear":bool} or null,
//    "markerX":x, "markerVisible":bool}
// year: today's year in Japan, which the year list starts from; cells:
// today's sunrise cell (the sunset cell is col + 1); currentYear says
// whether they take the today colours. An instant whose Japanese date is
// outside the years 1..9999 gives {"year":null, "cells":null,
// "markerX":null, "markerVisible":false}.
const char* minasera_today(double unixMilliseconds, const char* yearText);

// The year minasera_station_year shows as a CSV file, byte for byte the one
// of minasera-table --bom STATION YEAR (the UTF-8 byte order mark, then
// date,sunrise,sunset a line), with the name it is saved under
// (web/csv_file_name.h):
//   {"ok":true, "csv":"\uFEFFdate,sunrise,sunset\n2026-01-01,0650,1639\n...",
//    "fileName":"東京(羽田)-2026.csv"}
// refused as minasera_station_year refuses.
const char* minasera_station_csv(const char* name, const char* yearText);

// The same for the year minasera_place_year shows, with its arguments, its
// refusals and its "moments" answer: the CSV of minasera-table --bom --at AT
// YEAR for a table in JST, with --utc for a place outside the JST day on UTC
// dates, and with --zone ZONE on a zone or a fixed offset.
const char* minasera_place_csv(const char* at, const char* yearText, const char* zoneText,
                               const char* offsetsText);

}  // extern "C"
