#include "tests/print/core_page.h"

#include <string>

#include "solar/coef.h"
#include "stations/annual_table.h"
#include "stations/selection.h"

namespace minasera::printing::testing {

namespace {

TablePage PageOf(const stations::AnnualTable& table, const stations::StationState& s,
                 std::string_view shownName, int year) {
  TablePage page;
  page.year = QString::number(year);
  page.station = QString::fromUtf8(shownName.data(), static_cast<qsizetype>(shownName.size()));
  page.icao = QString::fromStdString(s.Icao);
  page.latText = QString::fromStdString(s.LatText);
  page.lonText = QString::fromStdString(s.LonText);
  page.elev = s.Elev;
  page.heightDiff = QString::fromStdString(stations::LabelStep(s).lbl36);
  for (std::string_view m : stations::kMonthNames) {
    page.monthCaptions << QString::fromUtf8(m.data(), static_cast<qsizetype>(m.size()));
  }
  page.rows = stations::kTableRows;
  page.cols = stations::kTableCols;
  for (int r = 0; r < page.rows; ++r) {
    for (int c = 0; c < page.cols; ++c) {
      page.cells.push_back(QString::fromStdString(table.TextMatrix(r, c)));
    }
  }
  return page;
}

stations::StationState Selected(std::string_view station) {
  stations::StationState s;
  stations::SelectStation(station, s);
  stations::CoordinateStep(s);
  return s;
}

}  // namespace

TablePage CorePage(std::string_view station, int year) {
  const stations::StationState s = Selected(station);
  const stations::AnnualTable table =
      stations::ComputeAnnualTable(solar::Coef::Load(), year, s.latitude, s.longitude);
  return PageOf(table, s, station, year);
}

TablePage SeparatorPageAfter(std::string_view station, int year) {
  return PageOf(stations::AnnualTable::Empty(), Selected(station), "---", year);
}

}  // namespace minasera::printing::testing
