#include "tools/table/table_output.h"

#include <cstdio>
#include <optional>

#include "stations/catalogue.h"
#include "stations/selection.h"
#include "stations/text_value.h"

namespace minasera::tools {

namespace {

void AppendDigits(std::string& buf, int value, int width) {
  char digits[8];
  for (int i = width - 1; i >= 0; --i) {
    digits[i] = static_cast<char>('0' + value % 10);
    value /= 10;
  }
  buf.append(digits, static_cast<std::size_t>(width));
}

void AppendDate(std::string& buf, const CivilDate& date) {
  AppendDigits(buf, date.year, 4);
  buf += '-';
  AppendDigits(buf, date.month, 2);
  buf += '-';
  AppendDigits(buf, date.day, 2);
}

void AppendTime(std::string& buf, const CivilDate& date, std::string_view time, Times times) {
  if (times.utc) {
    buf += UtcInstant(date, time);
  } else {
    buf += time;
  }
}

}  // namespace

DayTexts DayOf(const stations::AnnualTable& table, const stations::AnnualTable* twilight, int month,
               int day) {
  DayTexts texts{table.TextMatrix(day, stations::SunriseColumn(month)),
                 table.TextMatrix(day, stations::SunsetColumn(month)),
                 {},
                 {}};
  if (twilight != nullptr) {
    texts.dawn = twilight->TextMatrix(day, stations::SunriseColumn(month));
    texts.dusk = twilight->TextMatrix(day, stations::SunsetColumn(month));
  }
  return texts;
}

void AppendDayRow(std::string& buf, std::string_view prefix, const CivilDate& date,
                  const DayTexts& texts, Times times) {
  const bool twilight = !texts.dawn.empty();
  buf += prefix;
  AppendDate(buf, date);
  buf += ',';
  if (twilight) {
    AppendTime(buf, date, texts.dawn, times);
    buf += ',';
  }
  AppendTime(buf, date, texts.sunrise, times);
  buf += ',';
  AppendTime(buf, date, texts.sunset, times);
  if (twilight) {
    buf += ',';
    AppendTime(buf, date, texts.dusk, times);
  }
  buf += '\n';
}

void AppendYearRows(std::string& buf, std::string_view prefix, const stations::AnnualTable& table,
                    const stations::AnnualTable* twilight, int year, Times times) {
  const bool leap = stations::IsLeapYear(year);
  for (int m = 1; m <= 12; ++m) {
    for (int d = 1; d <= stations::DaysInMonth(m, leap); ++d) {
      AppendDayRow(buf, prefix, {year, m, d}, DayOf(table, twilight, m, d), times);
    }
  }
}

std::string TimeAsWritten(const CivilDate& date, std::string_view time, Times times) {
  std::string text;
  AppendTime(text, date, time, times);
  return text;
}

stations::AnnualTable UtcTable(const stations::AnnualTable& table) {
  stations::AnnualTable utc = table;
  for (int m = 1; m <= 12; ++m) {
    for (int d = 1; d < stations::kTableRows; ++d) {
      for (const int col : {stations::SunriseColumn(m), stations::SunsetColumn(m)}) {
        if (const std::string& jst = table.TextMatrix(d, col); !jst.empty()) {
          utc.SetTextMatrix(d, col, UtcTime(jst));
        }
      }
    }
  }
  return utc;
}

void WriteAnnualText(std::ostream& out, std::string_view title, const stations::AnnualTable& table,
                     Times times) {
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
