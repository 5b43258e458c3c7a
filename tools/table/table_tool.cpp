#include "tools/table/table_tool.h"

#include <cstdio>
#include <exception>
#include <optional>
#include <string_view>

#include "solar/coef.h"
#include "stations/annual_table.h"
#include "stations/catalogue.h"
#include "stations/selection.h"
#include "stations/text_value.h"
#include "stations/title_line.h"

namespace minasera::tools {

namespace {

using stations::StationRecord;

constexpr int kFirstYear = 1901;  // the day count's leap rule holds from
constexpr int kLastYear = 2099;   // 1901 to 2099 only

constexpr const char* kUsage =
    "usage: minasera-table [--format csv|table] STATION YEAR\n"
    "       minasera-table --list\n"
    "       minasera-table --help\n"
    "\n"
    "Sunrise and sunset in Japan Standard Time, to the minute, for every day of\n"
    "YEAR (1901-2099) at STATION: an exact catalogue name (UTF-8) or a location\n"
    "indicator that exactly one station has.\n"
    "\n"
    "  --format csv     date,sunrise,sunset, one line per day (the default)\n"
    "  --format table   the annual table as aligned text\n"
    "  --list           name, indicator, latitude, longitude, elevation (ft) and\n"
    "                   height difference to MSL+15 of every station, tab-separated\n"
    "\n"
    "Exit status: 0 on success, 2 for a usage error.\n";

struct Rejection {
  std::string message;
};

// An argument echoed in a message must not break the one-line rule.
std::string Shown(std::string_view text) {
  std::string s;
  for (unsigned char c : text) {
    if (c < 0x20 || c == 0x7f) {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\x%02x", c);
      s += buf;
    } else {
      s += static_cast<char>(c);
    }
  }
  return s;
}

const StationRecord& ResolveStation(std::string_view arg) {
  if (const StationRecord* r = stations::FindStation(arg)) {
    return *r;
  }
  const StationRecord* match = nullptr;
  std::string names;
  int count = 0;
  for (const StationRecord& r : stations::StationCatalogue()) {
    if (!r.Indicator.empty() && r.Indicator == arg) {
      match = &r;
      names += (count++ == 0 ? "" : ", ");
      names += r.Name;
    }
  }
  if (count == 1) {
    return *match;
  }
  if (count > 1) {
    throw Rejection{"indicator " + Shown(arg) + " is shared by " + names +
                    "; give the station name"};
  }
  throw Rejection{"unknown station: " + Shown(arg) + " (see --list)"};
}

int ParseYear(std::string_view arg) {
  bool digits = !arg.empty() && arg.size() <= 9;
  for (char c : arg) {
    digits = digits && c >= '0' && c <= '9';
  }
  const int year = digits ? std::stoi(std::string(arg)) : 0;
  if (!digits || year < kFirstYear || year > kLastYear) {
    throw Rejection{"year must be a whole number from 1901 to 2099: " + Shown(arg)};
  }
  return year;
}

struct Computed {
  stations::StationState station;
  stations::AnnualTable table;
};

Computed Compute(const StationRecord& record, int year) {
  Computed c{{}, stations::AnnualTable::Empty()};
  stations::SelectStation(record.Name, c.station);
  stations::CoordinateStep(c.station);
  c.table = stations::ComputeAnnualTable(solar::Coef::Load(), year, c.station.latitude,
                                         c.station.longitude);
  return c;
}

void WriteList(std::ostream& out) {
  for (const StationRecord& r : stations::StationCatalogue()) {
    stations::StationState s;
    stations::SelectStation(r.Name, s);
    stations::CoordinateStep(s);
    out << r.Name << '\t' << r.Indicator << '\t' << s.LatText << '\t' << s.LonText << '\t'
        << stations::TextOfSingle(s.Elev) << '\t' << stations::HeightDifferenceText(s.Elev) << '\n';
  }
}

void WriteCsv(std::ostream& out, const Computed& c, int year) {
  out << "date,sunrise,sunset\n";
  const bool leap = stations::IsLeapYear(year);
  char date[32];
  for (int m = 1; m <= 12; ++m) {
    for (int d = 1; d <= stations::DaysInMonth(m, leap); ++d) {
      std::snprintf(date, sizeof date, "%04d-%02d-%02d", year, m, d);
      out << date << ',' << c.table.TextMatrix(d, stations::SunriseColumn(m)) << ','
          << c.table.TextMatrix(d, stations::SunsetColumn(m)) << '\n';
    }
  }
}

// Each month takes "HHMM HHMM" and two blanks; the day number three places.
void WriteTable(std::ostream& out, const Computed& c, const std::string& yearText,
                std::string_view stationName) {
  const std::string elev = stations::TextOfSingle(c.station.Elev);
  const std::string dH = stations::HeightDifferenceText(c.station.Elev);
  out << stations::TitleLine({yearText, c.station.Icao, stationName, c.station.LatText,
                              c.station.LonText, elev, dH})
      << '\n';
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
        std::string t = c.table.TextMatrix(d, col);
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

enum class Format { kCsv, kTable };

int Run(const std::vector<std::string>& args, std::ostream& out) {
  bool list = false;
  bool help = false;
  std::optional<Format> format;
  std::vector<std::string> positional;
  bool optionsEnded = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (optionsEnded || a.empty() || a[0] != '-' || a == "-") {
      positional.push_back(a);
    } else if (a == "--") {
      optionsEnded = true;
    } else if (a == "--help" || a == "-h") {
      help = true;
    } else if (a == "--list") {
      list = true;
    } else if (a == "--format" || a.rfind("--format=", 0) == 0) {
      std::string value;
      if (a == "--format") {
        if (i + 1 >= args.size()) {
          throw Rejection{"--format needs a value: csv or table"};
        }
        value = args[++i];
      } else {
        value = a.substr(9);
      }
      if (format) {
        throw Rejection{"--format given more than once"};
      }
      if (value == "csv") {
        format = Format::kCsv;
      } else if (value == "table") {
        format = Format::kTable;
      } else {
        throw Rejection{"unknown format: " + Shown(value) + " (csv or table)"};
      }
    } else {
      throw Rejection{"unknown option: " + Shown(a) + " (see --help)"};
    }
  }
  if (help) {
    out << kUsage;
    return kExitOk;
  }
  if (list) {
    if (!positional.empty() || format) {
      throw Rejection{"--list takes no other arguments"};
    }
    WriteList(out);
    return kExitOk;
  }
  if (positional.size() < 2) {
    throw Rejection{positional.empty() ? "missing STATION and YEAR (see --help)"
                                       : "missing YEAR (see --help)"};
  }
  if (positional.size() > 2) {
    throw Rejection{"too many arguments: " + Shown(positional[2]) + " (see --help)"};
  }
  const StationRecord& record = ResolveStation(positional[0]);
  const int year = ParseYear(positional[1]);
  const Computed c = Compute(record, year);
  if (format.value_or(Format::kCsv) == Format::kCsv) {
    WriteCsv(out, c, year);
  } else {
    WriteTable(out, c, std::to_string(year), record.Name);
  }
  return kExitOk;
}

}  // namespace

int RunTableTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  try {
    return Run(args, out);
  } catch (const Rejection& r) {
    err << "minasera-table: " << r.message << '\n';
  } catch (const std::exception& e) {
    err << "minasera-table: " << Shown(e.what()) << '\n';
  }
  return kExitUsage;
}

}  // namespace minasera::tools
