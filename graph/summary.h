#pragma once

#include <string>

#include "graph/dots.h"

namespace minasera::graph {

// The graph in words, for a reader who cannot see it, and the dates of its
// value labels for a screen that shows no tooltips (UTF-8).

// "6月21日": the date of a value label, its tooltip without the blanks;
// empty for a label not placed.
std::string LabelDate(const ValueLabel& label);

// The four value labels with their dates, then where every day's times
// are: "日出が最も遅いのは1月7日の0651、最も早いのは6月14日の0425。
// 日没が最も遅いのは6月28日の1901、最も早いのは12月5日の1628。
// 毎日の時刻は時刻一覧の表にあります。" A curve without a placed label
// (no day of the year has a time) says so instead of its sentence.
std::string GraphSummary(const CurvePlot& sunrise, const CurvePlot& sunset);

}  // namespace minasera::graph
