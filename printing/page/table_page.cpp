#include "printing/page/table_page.h"

#include "stations/selection.h"

namespace minasera::printing {

namespace {

QString FromUtf8(std::string_view s) {
  return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

}  // namespace

TablePage TablePageOf(const stations::AnnualTable& table, const stations::StationState& station,
                      std::string_view shownName, int year) {
  TablePage page;
  page.year = QString::number(year);
  page.station = FromUtf8(shownName);
  page.icao = QString::fromStdString(station.Icao);
  page.latText = QString::fromStdString(station.LatText);
  page.lonText = QString::fromStdString(station.LonText);
  page.elev = station.Elev;
  page.heightDiff = QString::fromStdString(stations::LabelStep(station).lbl36);
  for (std::string_view m : stations::kMonthNames) {
    page.monthCaptions << FromUtf8(m);
  }
  page.rows = stations::kTableRows;
  page.cols = stations::kTableCols;
  page.cells.reserve(static_cast<std::size_t>(page.rows * page.cols));
  for (int r = 0; r < page.rows; ++r) {
    for (int c = 0; c < page.cols; ++c) {
      page.cells.push_back(QString::fromStdString(table.TextMatrix(r, c)));
    }
  }
  return page;
}

}  // namespace minasera::printing
