#pragma once

#include <cstdint>

namespace minasera::stations {

// The printed table page, the same on paper, in --pdf and in the page's
// print: where each text stands, in twips from the printable area's top
// left corner (20 twips a point), and its size in points.
inline constexpr std::int16_t kSheetLeft = 200;    // the title, the rule and column 0
inline constexpr std::int16_t kSheetPitchX = 440;  // column c stands at 440 c + 200
inline constexpr std::int16_t kSheetPitchY = 330;  // row r stands at 330 r + 920
inline constexpr std::int16_t kSheetTitleY = 100;
inline constexpr std::int16_t kSheetNoteY = 500;   // between the title's foot and the months
inline constexpr std::int16_t kSheetMonthY = 850;  // the month names over their sunrise columns
inline constexpr std::int16_t kSheetRuleY = 1050;
inline constexpr std::int16_t kSheetFirstRowY = 920;
inline constexpr int kSheetRuleLength = 179;  // hyphens in the rule under the months

inline constexpr float kSheetTitleSize = 14;  // bold
inline constexpr float kSheetBodySize = 9;

}  // namespace minasera::stations
