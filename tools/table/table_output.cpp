#include "tools/table/table_output.h"

#include <cstdio>
#include <optional>

#include "stations/catalogue.h"
#include "stations/selection.h"
#include "stations/text_value.h"

namespace minasera::tools {

stations::AnnualTable UtcTable(const stations::AnnualTable& table) {
  stations::AnnualTable utc = table;
  for (int m = 1; m <= 12; ++m) {
    for (int d = 1; d < stations::kTableRows; ++d) {
      for (const int col : {stations::SunriseColumn(m), stations::SunsetColumn(m)}) {
        if (const std::string& jst = table.TextMatrix(d, col); !jst.empty()) {
          utc.SetTextMatrix(d, col, zones::UtcTime(jst));
        }
      }
    }
  }
  return utc;
}

void WriteAnnualText(std::ostream& out, std::string_view title, const stations::AnnualTable& table,
                     zones::Times times) {
  if (times.utc) {
    WriteNotedAnnualText(out, title, kUtcNote, UtcTable(table));
  } else {
    WriteNotedAnnualText(out, title, {}, table);
  }
}

void WriteNotedAnnualText(std::ostream& out, std::string_view title, std::string_view note,
                          const stations::AnnualTable& shown) {
  out << title << '\n';
  if (!note.empty()) {
    out << note << '\n';
  }
  std::string header = "   ";
  for (std::string_view name : stations::kMonthNames) {
    std::string cell(name);
    cell.resize(11, ' ');
    header += "  " + cell.substr(0, 9);
  }
  while (!header.empty() && header.back() == ' ') {
    header.pop_back();
  }
  out << header << '\n';
  char day[8];
  for (int d = 1; d <= 31; ++d) {
    std::snprintf(day, sizeof day, "%3d", d);
    std::string line = day;
    for (int m = 1; m <= 12; ++m) {
      auto cell = [&](int col) {
        std::string t = shown.TextMatrix(d, col);
        t.resize(4, ' ');
        return t;
      };
      line += "  " + cell(stations::SunriseColumn(m)) + " " + cell(stations::SunsetColumn(m));
    }
    while (!line.empty() && line.back() == ' ') {
      line.pop_back();
    }
    out << line << '\n';
  }
}

void WriteList(std::ostream& out) {
  for (const stations::StationRecord& r : stations::StationCatalogue()) {
    const stations::StationState s = stations::SelectedStation(r.Name);
    out << r.Name << '\t' << r.Indicator << '\t' << s.LatText << '\t' << s.LonText << '\t'
        << stations::TextOfSingle(s.Elev) << '\t' << stations::HeightDifferenceText(s.Elev) << '\n';
  }
}

}  // namespace minasera::tools
