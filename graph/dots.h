#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// The arithmetic of the annual graph, free of any window: where a cell's
// dot goes and which dots carry the four value labels. Positions are twips
// from the top left corner of the picture, Y growing downwards.
namespace minasera::graph {

// Frame of the plot. One minute is 20 twips, one hour 1200; for the sunrise
// curve 03:00 lies on Y 6645 and 08:00 on Y 645, for the sunset curve the
// same lines stand for 15:00 and 20:00. The year spans 12960 twips from X 660,
// twelve month fields of 1080 twips.
inline constexpr int kPlotLeft = 660;
inline constexpr int kMonthField = 1080;
inline constexpr double kYearWidth = 12 * kMonthField;
inline constexpr int kBottomY = 6645;
inline constexpr int kTwipsPerMinute = 20;

enum class Curve {
  kSunrise,  // minutes after 03:00; columns 1, 4, ..., 34; lbl(27), lbl(28)
  kSunset,   // minutes after 15:00; columns 2, 5, ..., 35; lbl(29), lbl(30)
};

// Minute offset k of a cell text t: (numeric value of characters 1-2) x 60 +
// (numeric value of characters 3-4), rounded to 16 bits, minus 180 for a
// sunrise or 900 for a sunset. Exact for every text of four digits ("0425"
// gives 85 as a sunrise); a text that does not begin with digits counts
// those parts as 0 ("****" gives -180). Any bytes are accepted: two
// characters read as a number stay within -9..99, so the result always lies
// in -1449..5859; the steps are checked all the same and would throw
// solar::Int16Overflow rather than wrap.
std::int16_t MinuteOffset(std::string_view text, Curve curve);
std::int16_t MinuteOffset(std::u16string_view text, Curve curve);

// X of the dot of day index n (0 = the first dot of the curve):
// 12960 / D x n + 660, D = 366 in a leap year and 365 otherwise, rounded
// halves to even. Throws solar::Int16Overflow beyond 16 bits (n above 904).
std::int16_t DotX(int n, bool leapYear);

// Y of the dot of minute offset k: 6645 - 20 k in 16-bit arithmetic.
// Throws solar::Int16Overflow where 20 k or the difference leaves 16 bits
// (k outside -1306..1638); the times of the table stay far inside.
std::int16_t DotY(std::int16_t k);

// Tooltip of a value label: a blank, the month of column col (Int(col / 3)
// + 1, no leading zero), "月", the day text of column 0, "日 " with its
// trailing blank: " 6月21日 " for 21 June. UTF-16, as window texts are.
std::u16string DateTooltip(int col, std::u16string_view dayText);

struct Dot {
  std::int16_t x;
  std::int16_t y;
};

// Where a value label stands and what it says. Unset until the curve has a
// dot; the tracker's 0 counts as unset, so an offset of exactly 0 (03:00,
// 15:00) never stays as an extreme.
struct ValueLabel {
  bool placed = false;
  std::u16string caption;  // the cell text
  std::int16_t top = 0;    // twips: Y - 300 for a latest, Y + 200 for an earliest
  std::int16_t left = 0;   // X - 200
  std::u16string tooltip;  // DateTooltip of the day, empty when unset
};

struct CurvePlot {
  std::vector<Dot> dots;  // in calendar order
  ValueLabel latest;      // largest time of day, the highest dot
  ValueLabel earliest;
};

// Reads TextMatrix(row, col); the view must stay valid for the walk.
using CellReader = std::function<std::u16string_view(int row, int col)>;

// The walk of one curve over the table: columns first, 4, 7, ... (from 1 for
// a sunrise, 2 for a sunset) while below cols, rows 1 .. rows - 1. Empty
// cells are days that do not exist: no dot, and the day index does not
// advance. Among equal extremes the first in calendar order keeps the label.
CurvePlot PlotCurve(const CellReader& cell, int rows, int cols, Curve curve, bool leapYear);

}  // namespace minasera::graph
