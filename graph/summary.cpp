#include "graph/summary.h"

#include <string_view>

#include "stations/utf8.h"

namespace minasera::graph {

namespace {

std::string Sentence(std::string_view event, const CurvePlot& plot) {
  std::string s(event);
  if (!plot.latest.placed || !plot.earliest.placed) {
    return s + "の時刻はこの年にありません。";
  }
  s += "が最も遅いのは" + LabelDate(plot.latest) + "の" +
       stations::Utf8FromUtf16(plot.latest.caption);
  s += "、最も早いのは" + LabelDate(plot.earliest) + "の" +
       stations::Utf8FromUtf16(plot.earliest.caption);
  return s + "。";
}

}  // namespace

std::string LabelDate(const ValueLabel& label) {
  std::u16string_view t = label.tooltip;
  while (!t.empty() && t.front() == u' ') {
    t.remove_prefix(1);
  }
  while (!t.empty() && t.back() == u' ') {
    t.remove_suffix(1);
  }
  return stations::Utf8FromUtf16(t);
}

std::string GraphSummary(const CurvePlot& sunrise, const CurvePlot& sunset) {
  return Sentence("日出", sunrise) + Sentence("日没", sunset) +
         "毎日の時刻は時刻一覧の表にあります。";
}

}  // namespace minasera::graph
