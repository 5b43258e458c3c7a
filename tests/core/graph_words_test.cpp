// The graph in words: its four value labels with their dates, as a reader
// hears the graph and a touch screen shows the dates.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "graph/dots.h"
#include "graph/summary.h"

namespace minasera::graph {
namespace {

// A table of cell texts, empty but for the ones given; column 0 holds the
// day numbers.
struct Table {
  std::map<std::pair<int, int>, std::u16string> cells;
  std::u16string days[32];
  Table() {
    for (int r = 1; r < 32; ++r) {
      const std::string d = std::to_string(r);
      days[r] = std::u16string(d.begin(), d.end());
    }
  }
  CellReader Reader() const {
    return [this](int r, int c) -> std::u16string_view {
      if (c == 0) {
        return days[r];
      }
      const auto it = cells.find({r, c});
      return it == cells.end() ? std::u16string_view() : std::u16string_view(it->second);
    };
  }
};

// Column of a month's sunrise (its sunset is the next).
int Rise(int month) {
  return 3 * month - 2;
}

TEST(GraphWords, NameTheFourValueLabelsWithTheirDatesAndPointToTheTable) {
  Table t;
  t.cells[{1, Rise(1)}] = u"0650";
  t.cells[{7, Rise(1)}] = u"0651";   // the latest sunrise
  t.cells[{14, Rise(6)}] = u"0424";  // the earliest, and the first of two
  t.cells[{15, Rise(6)}] = u"0424";
  t.cells[{1, Rise(1) + 1}] = u"1639";
  t.cells[{28, Rise(6) + 1}] = u"1901";
  t.cells[{5, Rise(12) + 1}] = u"1628";
  const CurvePlot rise = PlotCurve(t.Reader(), 32, 36, Curve::kSunrise, false);
  const CurvePlot set = PlotCurve(t.Reader(), 32, 36, Curve::kSunset, false);
  EXPECT_EQ(LabelDate(rise.latest), "1月7日");
  EXPECT_EQ(LabelDate(rise.earliest), "6月14日");
  EXPECT_EQ(GraphSummary(rise, set),
            "日出が最も遅いのは1月7日の0651、最も早いのは6月14日の0424。"
            "日没が最も遅いのは6月28日の1901、最も早いのは12月5日の1628。"
            "毎日の時刻は時刻一覧の表にあります。");
}

TEST(GraphWords, SayWhenACurveHasNoTime) {
  Table t;
  t.cells[{10, Rise(3)}] = u"0600";
  const CurvePlot rise = PlotCurve(t.Reader(), 32, 36, Curve::kSunrise, false);
  const CurvePlot none = PlotCurve(t.Reader(), 32, 36, Curve::kSunset, false);
  EXPECT_EQ(LabelDate(none.latest), "");
  EXPECT_EQ(GraphSummary(rise, none),
            "日出が最も遅いのは3月10日の0600、最も早いのは3月10日の0600。"
            "日没の時刻はこの年にありません。毎日の時刻は時刻一覧の表にあります。");
}

}  // namespace
}  // namespace minasera::graph
