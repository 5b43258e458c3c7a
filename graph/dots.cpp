/*
 * Turns the time texts of one curve into picture positions. PlotCurve reads the cells month by
 * month: each text becomes a minute offset, the offset gives Y, and a running day index gives X.
 * The same pass tracks the latest and earliest offsets so far and rewrites a label when its
 * extreme is beaten.
 */
#include "graph/dots.h"

#include <string>

#include "solar/int16.h"
#include "stations/text_value.h"

namespace minasera::graph {

namespace {

constexpr int kSunriseOrigin = 3 * 60;  // 03:00
constexpr int kSunsetOrigin = 15 * 60;  // 15:00
constexpr int kLatestAbove = 300;       // a latest label stands above its dot
constexpr int kEarliestBelow = 200;     // an earliest label below it
constexpr int kLabelLeft = 200;

template <typename Char>
std::int16_t OffsetOf(std::basic_string_view<Char> text, Curve curve) {
  // Mid counts from 1. "0425" gives 4 * 60 + 25 = 265, and less the sunrise origin of 180 that is
  // 85.
  const double minutes =
      stations::Val(stations::Mid(text, 1, 2)) * 60 + stations::Val(stations::Mid(text, 3, 2));
  const std::int16_t m = solar::RoundToInt16(minutes, "minutes of a cell");
  const int origin = curve == Curve::kSunrise ? kSunriseOrigin : kSunsetOrigin;
  return solar::CheckedInt16(m - origin, "minute offset");
}

int FirstColumn(Curve curve) {
  return curve == Curve::kSunrise ? 1 : 2;
}

void Place(ValueLabel& label, std::u16string_view text, Dot dot, int top, std::u16string tooltip) {
  label.placed = true;
  label.caption.assign(text);
  label.top = solar::CheckedInt16(top, "label top");
  label.left = solar::CheckedInt16(dot.x - kLabelLeft, "label left");
  label.tooltip = std::move(tooltip);
}

}  // namespace

std::int16_t MinuteOffset(std::string_view text, Curve curve) {
  return OffsetOf(text, curve);
}

std::int16_t MinuteOffset(std::u16string_view text, Curve curve) {
  return OffsetOf(text, curve);
}

std::int16_t DotX(int n, bool leapYear) {
  const double days = leapYear ? 366 : 365;
  // days is a double, so the quotient keeps its fraction: n = 31 in a common year gives 1100.71 +
  // 660, rounded to 1761.
  return solar::RoundToInt16(kYearWidth / days * n + kPlotLeft, "dot x");
}

std::int16_t DotY(std::int16_t k) {
  const std::int16_t rise = solar::CheckedInt16(kTwipsPerMinute * k, "dot height");
  return solar::CheckedInt16(kBottomY - rise, "dot y");
}

std::u16string DateTooltip(int col, std::u16string_view dayText) {
  const std::string month = std::to_string(col / 3 + 1);
  std::u16string t = u" ";
  t.append(month.begin(), month.end());
  t += u"月";
  t += dayText;
  t += u"日 ";
  return t;
}

CurvePlot PlotCurve(const CellReader& cell, int rows, int cols, Curve curve, bool leapYear) {
  CurvePlot plot;
  std::int16_t latest = 0;
  std::int16_t earliest = 0;
  int n = 0;
  for (int c = FirstColumn(curve); c <= cols - 1; c += 3) {
    for (int r = 1; r <= rows - 1; ++r) {
      const std::u16string_view t = cell(r, c);
      // Skipping before ++n closes the gap: with a blank 29 February, 1 March takes index 59.
      if (t.empty()) {
        continue;
      }
      const std::int16_t k = MinuteOffset(t, curve);
      const Dot dot{DotX(n, leapYear), DotY(k)};
      // 0 means no extreme yet, so the first dot sets both labels even when its offset is
      // negative. The strict comparison leaves a tie with the earlier day.
      if (latest < k || latest == 0) {
        latest = k;
        // t is copied into the caption only after cell(r, 0) has run, so a reader must not reuse
        // one buffer for both views.
        Place(plot.latest, t, dot, dot.y - kLatestAbove, DateTooltip(c, cell(r, 0)));
      }
      if (k < earliest || earliest == 0) {
        earliest = k;
        Place(plot.earliest, t, dot, dot.y + kEarliestBelow, DateTooltip(c, cell(r, 0)));
      }
      plot.dots.push_back(dot);
      ++n;
    }
  }
  return plot;
}

}  // namespace minasera::graph
