#pragma once

#include <array>
#include <string>

#include "graph/dots.h"

// The fixed parts of the annual graph's picture Picture1, in twips from its
// top left corner: the lines, the scale labels, the marker's length and the
// value labels' size. The window's graph (annual_graph.cpp) and the page's
// (its binding) draw them from here; the dots' own frame is in dots.h.
namespace minasera::graph {

inline constexpr int kPictureWidth = 14295;
inline constexpr int kPictureHeight = 7220;

// Line(0) .. Line(5), one per hour, dotted, and Line(6) .. Line(18), one per
// month boundary at kPlotLeft + kMonthField k; the today marker GLine(19).
inline constexpr std::array<int, 6> kHourY = {6645, 5445, 4245, 3045, 1845, 645};
inline constexpr int kHourLineLeft = 540;
inline constexpr int kHourLineRight = 13740;
inline constexpr int kMonthLineTop = 645;
inline constexpr int kMonthLineBottom = 6645;
inline constexpr int kMonthLines = 13;
inline constexpr int kMarkerTop = 675;
inline constexpr int kMarkerBottom = 6630;

// The scale labels stand on the hour lines' Ys, shifted up by 105 twips:
// the hours 03 .. 08 of the sunrise on the left, 15 .. 20 of the sunset on
// the right; the month names under the plot.
inline constexpr std::array<int, 6> kScaleY = {6540, 5340, 4140, 2940, 1740, 540};
inline constexpr int kScaleLabels = 6;
inline constexpr int kFirstSunriseHour = 3;
inline constexpr int kFirstSunsetHour = 15;
// The text of scale label i (0 = the lowest line) of a curve: "03" .. "08"
// for the sunrise, "15" .. "20" for the sunset.
inline std::string ScaleText(Curve curve, int i) {
  if (curve == Curve::kSunrise) {
    const int hour = kFirstSunriseHour + i;
    return (hour < 10 ? "0" : "") + std::to_string(hour);
  }
  return std::to_string(kFirstSunsetHour + i);
}
inline constexpr int kSunriseScaleX = 225;
inline constexpr int kSunsetScaleX = 13830;
inline constexpr int kMonthNameY = 6840;
inline constexpr std::array<int, 12> kMonthNameX = {990,  2100, 3150, 4230,  5325,  6420,
                                                    7500, 8565, 9660, 10725, 11805, 12885};
inline constexpr std::array<const char*, 12> kMonthAbbrev = {
    "JAN", "FEB", "MAR", "APR", "MAY", "JUN", "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
// The labels' face: ui::kPGothic, bold, at this size.
inline constexpr double kScalePoints = 9.75;

inline constexpr int kValueLabelWidth = 600;
inline constexpr int kValueLabelHeight = 195;

// The design's screen, 96 DPI: 15 twips a pixel. A dot is drawn with
// DrawWidth 2, the 2 x 2 pixels whose lower right one is the pixel of the
// dot's place: 30 twips square.
inline constexpr int kDesignTwipsPerPixel = 15;
inline constexpr int kDotTwips = 2 * kDesignTwipsPerPixel;

}  // namespace minasera::graph
