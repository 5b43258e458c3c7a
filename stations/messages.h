#pragma once

#include <string>
#include <string_view>

#include "stations/station_lookup.h"

namespace minasera::stations {

// What the window and the page say in Japanese around the table: why they
// show none, and the words of the page's own controls.

// "2100年の日の出・日の入りは計算できません。": the year list holds a year
// outside kFirstYear..kLastYear (the window's message box, the page's
// message). yearText as the list shows it.
std::string YearOutOfRangeText(std::string_view yearText);

// The page's answer to a print asked for while no station or place is
// chosen: 「局も地点も選ばれていないので、印刷するものがありません。」
std::string NothingChosenText();

// The page's answer to a station text the lookup found no station for;
// echo is the text as it may be shown (tools::Shown). Empty for kFound.
//   「XXXX」という局はありません。
//   「羽田」という局はありません。もしかして: 東京(羽田) (RJTT)
//   「RJAH」は百里、茨城の位置指示符です。局名で指定してください。
// Candidates without an indicator are named alone.
std::string StationNotFoundText(const StationLookup& lookup, std::string_view echo);

// The page's answer to 表示 with an empty place entry.
inline constexpr std::string_view kPlaceMissingText =
    "緯度と経度を入力してください（例 35.5533,139.7811）。";

// The page's answer to a zone it cannot take, around the reason the tool
// would give: 「時間帯の指定が正しくありません（unknown time zone: Mars/Base）」.
inline std::string ZoneRefusedText(std::string_view reason) {
  return "時間帯の指定が正しくありません（" + std::string(reason) + "）";
}

// The page's button that saves the shown year as the CSV of minasera-table
// --bom, and what its tooltip says of the file.
inline constexpr std::string_view kCsvButtonText = "CSV出力";
inline constexpr std::string_view kCsvButtonTitle =
    "表示中の年を CSV ファイルに保存（minasera-table --bom と同じ内容）";

}  // namespace minasera::stations
