/*
 * Builds table pages straight from the station core. The station's name travels apart from its
 * state, so "---" can head an empty table while the state still comes from the real station chosen
 * before.
 */
#include "tests/print/core_page.h"

#include <string>

#include "solar/coef.h"
#include "stations/annual_table.h"
#include "stations/selection.h"

namespace minasera::printing::testing {

TablePage CorePage(std::string_view station, int year) {
  const stations::StationState s = stations::SelectedStation(station);
  return TablePageOf(
      stations::ComputeAnnualTable(solar::Coef::Load(), year, s.latitude, s.longitude), s, station,
      year);
}

TablePage SeparatorPageAfter(std::string_view station, int year) {
  return TablePageOf(stations::AnnualTable::Empty(), stations::SelectedStation(station), "---",
                     year);
}

}  // namespace minasera::printing::testing
