#include "tools/table/table_tool.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>

#include "stations/catalogue.h"
#include "stations/title_line.h"
#include "tools/table/shown.h"

namespace minasera::tools {
namespace {

struct ToolRun {
  int status;
  std::string out, err;
};

ToolRun Call(std::vector<std::string> args, const PagePdfMaker& pdf = {}) {
  std::ostringstream out, err;
  const int status = RunTableTool(args, out, err, pdf);
  return {status, out.str(), err.str()};
}

std::vector<std::string> Lines(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> lines;
  for (std::string l; std::getline(in, l);) {
    lines.push_back(l);
  }
  return lines;
}

// "0650" as minutes after midnight.
int Minutes(std::string_view hhmm) {
  return std::stoi(std::string(hhmm.substr(0, 2))) * 60 + std::stoi(std::string(hhmm.substr(2)));
}

// The station data's own form of a record's digits, "35 33 12 N,139 46 52 E".
std::string DmsOf(const stations::StationRecord& r) {
  const std::string lat(r.LatDms);
  const std::string lon(r.LonDms);
  return lat.substr(0, 2) + " " + lat.substr(2, 2) + " " + lat.substr(4, 2) + " N," +
         lon.substr(0, 3) + " " + lon.substr(3, 2) + " " + lon.substr(5, 2) + " E";
}

// Degrees, minutes and seconds to six decimals, the way a user writes them.
std::string DecimalOf(const stations::StationRecord& r) {
  const auto deg = [](std::string_view d, std::size_t w) {
    return std::stod(std::string(d.substr(0, w))) + std::stod(std::string(d.substr(w, 2))) / 60 +
           std::stod(std::string(d.substr(w + 2, 2))) / 3600;
  };
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.6f,%.6f", deg(r.LatDms, 2), deg(r.LonDms, 3));
  return buf;
}

TEST(TitleLine, WithAndWithoutIndicator) {
  EXPECT_EQ(
      stations::TitleLine({"2013", "RJTT", "東京(羽田)", "35 33 12 N", "139 46 52 E", "21", "-6"}),
      "2013年  ミナセラ    【RJTT  東京(羽田)】     35 33 12 N   139 46 52 E    ELV=21"
      "    EH=MSL+15    ⊿H=-6");
  EXPECT_EQ(stations::TitleLine({"2014", "", "阿見", "36 01 26 N", "140 16 00 E", "66", "-51"}),
            "2014年  ミナセラ    【阿見】     36 01 26 N   140 16 00 E    ELV=66"
            "    EH=MSL+15    ⊿H=-51");
}

TEST(TableFormat, TitleMonthsAndDays) {
  const ToolRun r = Call({"--format", "table", "東京(羽田)", "2013"});
  ASSERT_EQ(r.status, 0) << r.err;
  std::istringstream in(r.out);
  std::vector<std::string> lines;
  for (std::string l; std::getline(in, l);) {
    lines.push_back(l);
  }
  ASSERT_EQ(lines.size(), 33u);
  EXPECT_EQ(lines[0].rfind("2013年  ミナセラ    【RJTT  東京(羽田)】", 0), 0u) << lines[0];
  // Month names stand over their sunrise columns.
  const std::size_t jan = lines[1].find("January");
  const std::size_t dec = lines[1].find("December");
  EXPECT_EQ(lines[2].find("0650 1639"), jan);
  EXPECT_EQ(lines[2].substr(0, 3), "  1");
  EXPECT_EQ(lines[32].substr(0, 3), " 31");
  // 29-31 February are blank in a common year, 31 December is not.
  const std::size_t feb = lines[1].find("February");
  EXPECT_EQ(lines[30].substr(feb, 9), "         ");
  EXPECT_EQ(lines[32].substr(dec, 9), "0650 1638");
}

TEST(Arguments, EveryRejectionIsOneLineAndStatusTwo) {
  const std::vector<std::vector<std::string>> bad = {
      {},
      {"東京(羽田)"},
      {"東京(羽田)", "2013", "extra"},
      {"どこか", "2013"},
      {"RJAH", "2013"},
      {"RJTT", "1900"},
      {"RJTT", "2100"},
      {"RJTT", "20x3"},
      {"RJTT", "2013.0"},
      {"RJTT", ""},
      {"--bogus"},
      {"--format"},
      {"--format", "xml", "RJTT", "2013"},
      {"--format", "csv", "--format", "table", "RJTT", "2013"},
      {"--list", "extra"},
      {"bad\nname", "2013"},
  };
  for (const auto& args : bad) {
    const ToolRun r = Call(args);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
    ASSERT_FALSE(r.err.empty());
    EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << r.err;
    EXPECT_EQ(r.err.rfind("minasera-table: ", 0), 0u) << r.err;
  }
  EXPECT_NE(Call({"RJAH", "2013"}).err.find("百里, 茨城"), std::string::npos);
}

TEST(Arguments, HelpAndIndicatorLookup) {
  const ToolRun help = Call({"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.out.find("usage: minasera-table"), std::string::npos);
  EXPECT_EQ(help.err, "");
  const ToolRun byIndicator = Call({"RJTT", "2013"});
  const ToolRun byName = Call({"東京(羽田)", "2013"});
  EXPECT_EQ(byIndicator.status, 0);
  EXPECT_EQ(byIndicator.out, byName.out);
  EXPECT_EQ(Call({"--format=csv", "RJTT", "2013"}).out, byName.out);
}

// GNU style: the name and the project's version, one line on standard output.
// Like --help it answers whatever else the command line holds, and of the two
// the first given wins.
TEST(Arguments, VersionIsOneLineAndAnswersLikeHelp) {
  const std::string version = std::string("minasera-table ") + MINASERA_PROJECT_VERSION + "\n";
  const std::string help = Call({"--help"}).out;
  ASSERT_EQ(help.rfind("usage: minasera-table", 0), 0u);
  const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
      {{"--version"}, version},
      {{"-V"}, version},
      {{"--version", "RJTT", "2013"}, version},
      {{"--list", "-V"}, version},
      {{"--at", "35,139", "--all", "--version"}, version},
      {{"--version", "--version"}, version},
      {{"--version", "--help"}, version},
      {{"-V", "-h"}, version},
      {{"--help", "--version"}, help},
      {{"-h", "-V", "RJTT"}, help},
  };
  for (const auto& [args, expected] : cases) {
    std::string call;
    for (const std::string& a : args) {
      call += "[" + a + "]";
    }
    const ToolRun r = Call(args);
    EXPECT_EQ(r.status, 0) << call << " " << r.err;
    EXPECT_EQ(r.out, expected) << call;
    EXPECT_EQ(r.err, "") << call;
  }
}

TEST(AnyPlace, StationDataFormIsByteIdenticalToTheStation) {
  // Every station, not only a few: the coordinate step must be the same.
  for (const stations::StationRecord& r : stations::StationCatalogue()) {
    const ToolRun byPlace = Call({"--at", DmsOf(r), "2016"});
    ASSERT_EQ(byPlace.status, 0) << DmsOf(r) << ": " << byPlace.err;
    EXPECT_EQ(byPlace.out, Call({std::string(r.Name), "2016"}).out) << r.Name;
  }
  // Blanks around the comma, and the --at=VALUE form.
  EXPECT_EQ(Call({"--at=35 33 12 N , 139 46 52 E", "2013"}).out, Call({"RJTT", "2013"}).out);
}

TEST(AnyPlace, DecimalFormIsWithinOneMinuteOfTheStation) {
  int differing = 0;
  for (const stations::StationRecord& r : stations::StationCatalogue()) {
    const std::vector<std::string> place = Lines(Call({"--at", DecimalOf(r), "2013"}).out);
    const std::vector<std::string> station = Lines(Call({std::string(r.Name), "2013"}).out);
    ASSERT_EQ(place.size(), 366u) << DecimalOf(r);
    ASSERT_EQ(station.size(), 366u);
    for (std::size_t i = 1; i < place.size(); ++i) {
      ASSERT_EQ(place[i].substr(0, 11), station[i].substr(0, 11));
      for (std::size_t at : {11u, 16u}) {
        const int d = Minutes(place[i].substr(at, 4)) - Minutes(station[i].substr(at, 4));
        EXPECT_LE(std::abs(d), 1) << r.Name << " " << place[i] << " vs " << station[i];
        differing += d != 0;
      }
    }
  }
  // Six decimals are closer than a second of arc: few minutes may move.
  EXPECT_LT(differing, 186 * 730 / 100);
}

// Degrees in fewer digits than the station data's full width: the title and
// the times of the zero-padded form, which is the place the decimal degrees
// D + M/60 + S/3600 name.
TEST(AnyPlace, ShortDegreesAreTheZeroPaddedForm) {
  struct Row {
    const char* where;
    const char* shortForm;
    const char* padded;
    const char* decimal;
  };
  const Row rows[] = {
      {"New York", "40 42 46 N,74 00 22 W", "40 42 46 N,074 00 22 W",
       "40.712777777777778,-74.006111111111111"},
      {"Rio de Janeiro", "22 54 24 S,43 10 22 W", "22 54 24 S,043 10 22 W",
       "-22.906666666666667,-43.172777777777778"},
      {"Singapore", "1 21 33 N,103 59 22 E", "01 21 33 N,103 59 22 E",
       "1.359166666666667,103.989444444444444"},
      {"Greenwich", "51 28 40 N,0 00 05 W", "51 28 40 N,000 00 05 W",
       "51.477777777777778,-0.001388888888889"},
      {"one digit each", "5 30 00 S,9 15 00 E", "05 30 00 S,009 15 00 E", "-5.5,9.25"},
      {"one-digit latitude", "5 33 12 N,139 46 52 E", "05 33 12 N,139 46 52 E",
       "5.553333333333333,139.781111111111111"},
      {"two-digit longitude", "35 33 12 N,99 46 52 E", "35 33 12 N,099 46 52 E",
       "35.553333333333333,99.781111111111111"},
      {"blanks around the comma", "40 42 46 N , 74 00 22 W", "40 42 46 N,074 00 22 W",
       "40.712777777777778,-74.006111111111111"},
      {"equator and Greenwich", "0 00 00 N,0 00 00 E", "00 00 00 N,000 00 00 E", "0,0"},
      {"south and west of both", "0 00 00 S,0 00 00 W", "00 00 00 S,000 00 00 W", "0,0"},
  };
  for (const Row& row : rows) {
    const ToolRun shortTable = Call({"--format", "table", "--at", row.shortForm, "2013"});
    const ToolRun paddedTable = Call({"--format", "table", "--at", row.padded, "2013"});
    ASSERT_EQ(shortTable.status, 0) << row.where << ": " << shortTable.err;
    ASSERT_EQ(paddedTable.status, 0) << row.where << ": " << paddedTable.err;
    EXPECT_EQ(shortTable.err, "") << row.where;
    EXPECT_EQ(shortTable.out, paddedTable.out) << row.where;
    const std::string padded = row.padded;
    const std::size_t comma = padded.find(',');
    EXPECT_EQ(Lines(paddedTable.out)[0], "2013年  ミナセラ    【" + padded.substr(0, comma) +
                                             "   " + padded.substr(comma + 1) + "】")
        << row.where;
    const ToolRun shortCsv = Call({"--at", row.shortForm, "2013"});
    EXPECT_EQ(shortCsv.out, Call({"--at", row.padded, "2013"}).out) << row.where;
    EXPECT_EQ(shortCsv.out, Call({"--at", row.decimal, "2013"}).out) << row.where;
  }
}

TEST(AnyPlace, SouthWestAndPolarPlaces) {
  // Hemisphere letters turn into signs: 35 33 12 S equals -35.553333...
  const ToolRun south = Call({"--at", "35 33 12 S,139 46 52 W", "--date", "2013-06-21"});
  ASSERT_EQ(south.status, 0) << south.err;
  const ToolRun table = Call({"--format", "table", "--at", "35 33 12 S,139 46 52 W", "2013"});
  EXPECT_EQ(Lines(table.out)[0], "2013年  ミナセラ    【35 33 12 S   139 46 52 W】");
  const ToolRun decimal = Call({"--format", "table", "--at", "-35.5,-139.25", "2013"});
  EXPECT_EQ(Lines(decimal.out)[0], "2013年  ミナセラ    【35.5 S   139.25 W】");
  // Midsummer and midwinter beyond the polar circles.
  EXPECT_EQ(Call({"--at", "70,20", "--date", "2013-06-21"}).out,
            "date,sunrise,sunset\n2013-06-21,****,****\n");
  EXPECT_EQ(Call({"--at", "70 00 00 S,020 00 00 E", "--date", "2013-06-21"}).out,
            "date,sunrise,sunset\n2013-06-21,----,----\n");
  EXPECT_EQ(Call({"--at", "-70,20", "--date", "2013-06-21"}).out,
            "date,sunrise,sunset\n2013-06-21,----,----\n");
  EXPECT_EQ(Call({"--at", "-70,20", "--utc", "--date", "2013-06-21"}).out,
            "date,sunrise,sunset\n2013-06-21,----,----\n");
  EXPECT_EQ(Call({"--at", "90,180", "2013"}).status, 0);
  EXPECT_EQ(Call({"--at", "-90,-180", "2013"}).status, 0);
}

TEST(OneDay, EqualsThatDaysLineOfTheYear) {
  for (const char* date : {"2012-02-29", "2013-01-01", "2013-12-31", "1901-01-01", "2099-12-31"}) {
    const std::string year = std::string(date).substr(0, 4);
    std::string line;
    for (const std::string& l : Lines(Call({"RJTT", year}).out)) {
      if (l.rfind(date, 0) == 0) {
        line = l;
      }
    }
    ASSERT_FALSE(line.empty()) << date;
    EXPECT_EQ(Call({"RJTT", "--date", date}).out, "date,sunrise,sunset\n" + line + "\n");
  }
}

// The UTC instant of a JST date and time, through the standard calendar.
std::string UtcOf(const std::string& date, std::string_view hhmm) {
  using namespace std::chrono;
  const year_month_day jst{year{std::stoi(date.substr(0, 4))},
                           month{static_cast<unsigned>(std::stoi(date.substr(5, 2)))},
                           day{static_cast<unsigned>(std::stoi(date.substr(8, 2)))}};
  const sys_time<minutes> t = sys_days{jst} + minutes{Minutes(hhmm)} - hours{9};
  const year_month_day d{floor<days>(t)};
  const minutes m = t - floor<days>(t);
  char buf[32];
  std::snprintf(buf, sizeof buf, "%04d-%02u-%02uT%02d:%02dZ", int(d.year()), unsigned(d.month()),
                unsigned(d.day()), int(m.count() / 60), int(m.count() % 60));
  return buf;
}

TEST(Utc, InstantsAreJstMinusNineHours) {
  EXPECT_EQ(Lines(Call({"--utc", "RJTT", "2013"}).out)[1],
            "2013-01-01,2012-12-31T21:50Z,2013-01-01T07:39Z");
  for (const char* station : {"RJTT", "RJAM", "ROYN"}) {
    for (const char* year : {"2012", "2013", "1901", "2099"}) {
      const std::vector<std::string> jst = Lines(Call({station, year}).out);
      const std::vector<std::string> utc = Lines(Call({"--utc", station, year}).out);
      ASSERT_EQ(utc.size(), jst.size());
      EXPECT_EQ(utc[0], "date,sunrise,sunset");
      for (std::size_t i = 1; i < jst.size(); ++i) {
        const std::string date = jst[i].substr(0, 10);
        EXPECT_EQ(utc[i], date + "," + UtcOf(date, jst[i].substr(11, 4)) + "," +
                              UtcOf(date, jst[i].substr(16, 4)))
            << station;
      }
    }
  }
  // The sunrise of New Year's Day and of 1 March falls on the UTC day before.
  EXPECT_EQ(Call({"--utc", "RJTT", "--date", "1901-01-01"}).out.substr(31, 11), "1900-12-31T");
  EXPECT_EQ(Call({"--utc", "RJTT", "--date", "2012-03-01"}).out.substr(31, 11), "2012-02-29T");
  EXPECT_EQ(Call({"--utc", "RJTT", "--date", "2013-03-01"}).out.substr(31, 11), "2013-02-28T");
}

TEST(Utc, TableSaysUtcAndShowsTheUtcClock) {
  const std::vector<std::string> jst = Lines(Call({"--format", "table", "RJTT", "2013"}).out);
  const std::vector<std::string> utc =
      Lines(Call({"--format", "table", "--utc", "RJTT", "2013"}).out);
  ASSERT_EQ(utc.size(), jst.size() + 1);
  EXPECT_EQ(utc[0], jst[0] + "    UTC");
  EXPECT_NE(utc[1].find("previous UTC day"), std::string::npos) << utc[1];
  EXPECT_EQ(utc[2], jst[1]);
  EXPECT_EQ(utc[3].substr(0, 14), "  1  2150 0739");
  EXPECT_EQ(jst[2].substr(0, 14), "  1  0650 1639");
  // 29 February stays blank; markers and empty cells are not converted.
  const std::size_t feb = utc[2].find("February");
  EXPECT_EQ(utc[31].substr(feb, 9), std::string(9, ' '));
  EXPECT_EQ(utc[31].substr(0, 14), " 29  2143 0806");
}

TEST(WholeCountry, EqualsTheSingleRunsPutTogether) {
  for (const char* year : {"2016"}) {
    std::string expected = "station,indicator,date,sunrise,sunset\n";
    for (const stations::StationRecord& r : stations::StationCatalogue()) {
      // The names go into the CSV unquoted.
      EXPECT_EQ(r.Name.find_first_of(",\"\r\n"), std::string_view::npos) << r.Name;
      const std::vector<std::string> single = Lines(Call({std::string(r.Name), year}).out);
      for (std::size_t i = 1; i < single.size(); ++i) {
        expected += std::string(r.Name) + "," + std::string(r.Indicator) + "," + single[i] + "\n";
      }
    }
    const ToolRun all = Call({"--all", year});
    ASSERT_EQ(all.status, 0) << all.err;
    EXPECT_EQ(Lines(all.out).size(), 1u + 186u * 366u);
    EXPECT_EQ(all.out, expected);
  }
  // One day of every station, in UTC, is that day's lines of the year.
  std::string day = "station,indicator,date,sunrise,sunset\n";
  for (const std::string& l : Lines(Call({"--utc", "--all", "2016"}).out)) {
    if (l.find(",2016-02-29,") != std::string::npos) {
      day += l + "\n";
    }
  }
  EXPECT_EQ(Call({"--all", "--utc", "--date", "2016-02-29"}).out, day);
}

TEST(Arguments, EveryNewRejectionIsOneLineStatusTwoAndSaysWhy) {
  const PagePdfMaker never = [](std::string_view, int, std::string*, std::string*) -> bool {
    ADD_FAILURE() << "the page was made for a rejected command line";
    return false;
  };
  const std::vector<std::pair<std::vector<std::string>, std::string>> bad = {
      {{"--at", "91,0", "2013"}, "latitude must be from -90 to 90"},
      {{"--at", "-90.0000001,0", "2013"}, "latitude must be from -90 to 90"},
      {{"--at", "0,180.5", "2013"}, "longitude must be from -180 to 180"},
      {{"--at", "35.5", "2013"}, "--at needs LAT,LON"},
      {{"--at", "35.5,139.7,1", "2013"}, "--at needs LAT,LON"},
      {{"--at", "35.5,", "2013"}, "not a place"},
      {{"--at", "nan,0", "2013"}, "not a place"},
      {{"--at", "1e1,0", "2013"}, "not a place"},
      {{"--at", ".5,0", "2013"}, "not a place"},
      {{"--at", "35.,139", "2013"}, "not a place"},
      {{"--at", "35;139", "2013"}, "--at needs LAT,LON"},
      {{"--at", "35 33 12 N,139 46 52", "2013"}, "not a place"},
      {{"--at", "35 33 12 E,139 46 52 N", "2013"}, "not a place"},
      {{"--at", "35 33 12N,139 46 52 E", "2013"}, "not a place"},
      {{"--at", "35 60 12 N,139 46 52 E", "2013"}, "below 60"},
      {{"--at", "35 33 12 N,139 46 60 E", "2013"}, "below 60"},
      {{"--at", "90 00 01 N,139 46 52 E", "2013"}, "must not exceed 90"},
      {{"--at", "35 33 12 N,180 00 01 E", "2013"}, "must not exceed 180"},
      {{"--at", "9 60 00 N,74 00 22 W", "2013"}, "below 60"},
      {{"--at", "40 42 46 N,74 00 60 W", "2013"}, "below 60"},
      {{"--at", "91 00 00 N,74 00 22 W", "2013"}, "must not exceed 90"},
      {{"--at", "5 33 12 N,181 00 00 E", "2013"}, "must not exceed 180"},
      {{"--at", "005 33 12 N,139 46 52 E", "2013"}, "not a place"},
      {{"--at", "35 33 12 N,0139 46 52 E", "2013"}, "not a place"},
      {{"--at", "35 3 12 N,74 46 52 W", "2013"}, "not a place"},
      {{"--at", "35 33 12 N,74 46 5 W", "2013"}, "not a place"},
      {{"--at", "5 33 12 N,74  46 52 W", "2013"}, "not a place"},
      {{"--at", "-5 33 12 N,74 46 52 W", "2013"}, "not a place"},
      {{"--at", "35 33 12 N,74 46 52", "2013"}, "not a place"},
      {{"--at"}, "--at needs a value"},
      {{"--at", "35,139", "RJTT", "2013"}, "--at takes the place of STATION: RJTT"},
      {{"--at", "35,139", "--at", "35,139", "2013"}, "--at given more than once"},
      {{"--at", "35,139", "--all", "2013"}, "cannot be combined"},
      {{"--at", "35,139"}, "missing YEAR"},
      {{"--all", "RJTT", "2013"}, "--all takes the place of STATION: RJTT"},
      {{"--all", "--all", "2013"}, "--all given more than once"},
      {{"--all"}, "missing YEAR"},
      {{"--utc", "--utc", "RJTT", "2013"}, "--utc given more than once"},
      {{"--format", "table", "--all", "2013"}, "--all writes CSV only"},
      {{"--format", "table", "RJTT", "--date", "2013-01-01"}, "give YEAR instead"},
      {{"RJTT", "--date", "2013-02-29"}, "no such day"},
      {{"RJTT", "--date", "2013-04-31"}, "no such day"},
      {{"RJTT", "--date", "2013-13-01"}, "no such day"},
      {{"RJTT", "--date", "2013-00-10"}, "no such day"},
      {{"RJTT", "--date", "2013-01-00"}, "no such day"},
      {{"RJTT", "--date", "2100-02-29"}, "from 1901 to 2099"},
      {{"RJTT", "--date", "1900-12-31"}, "from 1901 to 2099"},
      {{"RJTT", "--date", "2013-1-01"}, "YYYY-MM-DD"},
      {{"RJTT", "--date", "20130101"}, "YYYY-MM-DD"},
      {{"RJTT", "--date", "2013-01-01x"}, "YYYY-MM-DD"},
      {{"RJTT", "--date", "２０１３-01-01"}, "YYYY-MM-DD"},
      {{"RJTT", "2013", "--date", "2013-01-01"}, "--date takes the place of YEAR: 2013"},
      {{"--date", "2013-01-01"}, "missing STATION"},
      {{"--date", "2013-01-01", "--date", "2013-01-02", "RJTT"}, "more than once"},
      {{"どこか", "--date", "2013-01-01"}, "unknown station"},
      {{"--pdf", "x.pdf", "--all", "2013"}, "cannot be combined with --all"},
      {{"--pdf", "x.pdf", "--at", "35,139", "2013"}, "cannot be combined with --at"},
      {{"--pdf", "x.pdf", "RJTT", "--date", "2013-01-01"}, "cannot be combined with --date"},
      {{"--pdf", "x.pdf", "--utc", "RJTT", "2013"}, "cannot be combined with --utc"},
      {{"--pdf", "x.pdf", "--format", "csv", "RJTT", "2013"}, "cannot be combined with --format"},
      {{"--pdf", "x.pdf", "RJTT"}, "missing YEAR"},
      {{"--pdf", "x.pdf", "RJAH", "2013"}, "百里, 茨城"},
      {{"--pdf", "x.pdf", "RJTT", "2100"}, "1901 to 2099"},
      {{"--pdf"}, "--pdf needs a value"},
      {{"--pdf", "/nonexistent-directory/x.pdf", "RJTT", "2013"}, "No such file or directory"},
      {{"--pdf", "/tmp", "RJTT", "2013"}, "is a directory"},
      {{"--pdf", "/tmp/", "RJTT", "2013"}, "is a directory"},
      {{"--pdf", "/proc/x.pdf", "RJTT", "2013"}, "cannot write /proc/x.pdf"},
      {{"--list", "--utc"}, "--list takes no other arguments"},
      {{"--list", "--all"}, "--list takes no other arguments"},
      {{"--version", "--format", "xml"}, "unknown format"},
      {{"-V", "--utc", "--utc"}, "--utc given more than once"},
  };
  for (const auto& [args, why] : bad) {
    std::string call;
    for (const std::string& a : args) {
      call += "[" + a + "]";
    }
    const ToolRun r = Call(args, never);
    EXPECT_EQ(r.status, 2) << call << " " << r.err;
    EXPECT_EQ(r.out, "") << call;
    ASSERT_FALSE(r.err.empty()) << call;
    EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << call << " " << r.err;
    EXPECT_EQ(r.err.rfind("minasera-table: ", 0), 0u) << call << " " << r.err;
    EXPECT_NE(r.err.find(why), std::string::npos) << call << " said: " << r.err;
  }
  // A build without the printing code says so rather than failing later.
  const ToolRun noPdf = Call({"--pdf", "x.pdf", "RJTT", "2013"});
  EXPECT_EQ(noPdf.status, 2);
  EXPECT_EQ(noPdf.out, "");
  EXPECT_NE(noPdf.err.find("--pdf is not available"), std::string::npos) << noPdf.err;
}

TEST(Echo, CutsLongArgumentsAndEscapesControlsAndInvalidBytes) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"東京(羽田)", "東京(羽田)"},
      {"a\tb\x7f", "a\\x09b\\x7f"},
      {"\xc2\x9b[31m", "\\xc2\\x9b[31m"},                            // CSI, a C1 control
      {"\xc2\x80\xc2\x9f\xc2\xa0", "\\xc2\\x80\\xc2\\x9f\xc2\xa0"},  // U+00A0 is no control
      {"\xff\xfe", "\\xff\\xfe"},
      {"\xc0\xaf", "\\xc0\\xaf"},                    // overlong "/"
      {"\xed\xa0\x80", "\\xed\\xa0\\x80"},           // a surrogate
      {"\xf4\x90\x80\x80", "\\xf4\\x90\\x80\\x80"},  // above U+10FFFF
      {"\xe6\x9d", "\\xe6\\x9d"},                    // cut off in the middle
      {"\xf0\x9f\x98\x80", "\xf0\x9f\x98\x80"},      // U+1F600 passes
  };
  for (const auto& [in, shown] : cases) {
    EXPECT_EQ(Shown(in), shown);
  }
  const std::string eighty(80, 'x');
  EXPECT_EQ(Shown(eighty), eighty);
  EXPECT_EQ(Shown(eighty + "y"), eighty + "…");
  std::string kanji;
  for (int i = 0; i < 100; ++i) {
    kanji += "東";
  }
  EXPECT_EQ(Shown(kanji), kanji.substr(0, 80 * 3) + "…");

  // Through the tool: a 131 KB argument gives one short line.
  const ToolRun longArg = Call({std::string(131072, 'A') + "\xc2\x9b", "2013"});
  EXPECT_EQ(longArg.status, 2);
  EXPECT_LT(longArg.err.size(), 200u) << longArg.err.size();
  EXPECT_NE(longArg.err.find("A… (see --list)"), std::string::npos) << longArg.err;
  const ToolRun c1 = Call({"RJTT",
                           "\xc2\x9b"
                           "2013"});
  EXPECT_EQ(c1.err.find("\xc2\x9b"), std::string::npos);
  EXPECT_NE(c1.err.find("\\xc2\\x9b2013"), std::string::npos) << c1.err;
}

// A stream that takes limit bytes and then fails, as a full disk does.
class FullDisk : public std::streambuf {
 public:
  explicit FullDisk(std::size_t limit) : limit_(limit) {}

 protected:
  int_type overflow(int_type c) override {
    if (traits_type::eq_int_type(c, traits_type::eof())) {
      return traits_type::not_eof(c);
    }
    return taken_++ < limit_ ? c : traits_type::eof();
  }
  std::streamsize xsputn(const char* s, std::streamsize n) override {
    std::streamsize i = 0;
    while (i < n && !traits_type::eq_int_type(overflow(traits_type::to_int_type(s[i])),
                                              traits_type::eof())) {
      ++i;
    }
    return i;
  }

 private:
  std::size_t limit_;
  std::size_t taken_ = 0;
};

TEST(Output, AFailedWriteIsStatusOneWithAMessage) {
  for (const std::vector<std::string>& args :
       std::vector<std::vector<std::string>>{{"RJTT", "2013"},
                                             {"--format", "table", "RJTT", "2013"},
                                             {"--all", "2013"},
                                             {"--list"},
                                             {"--help"},
                                             {"--version"},
                                             {"--utc", "RJTT", "--date", "2013-01-01"}}) {
    // Nothing taken, half the output, all but its last byte.
    const std::size_t size = Call(args).out.size();
    for (std::size_t limit : {std::size_t{0}, size / 2, size - 1}) {
      FullDisk full(limit);
      std::ostream out(&full);
      std::ostringstream err;
      EXPECT_EQ(RunTableTool(args, out, err), kExitFailure) << args[0] << " " << limit;
      EXPECT_EQ(err.str().rfind("minasera-table: cannot write the output", 0), 0u) << err.str();
      EXPECT_EQ(err.str().find('\n'), err.str().size() - 1);
    }
  }
}

// A page maker of the test's own, so that the file handling is seen alone.
struct FakeMaker {
  std::string bytes = "%PDF-fake page\n";
  bool fails = false;
  bool throws = false;
  int calls = 0;
  std::string station;
  int year = 0;
  PagePdfMaker maker() {
    return [this](std::string_view s, int y, std::string* pdf, std::string* error) {
      ++calls;
      station = s;
      year = y;
      if (throws) {
        throw std::runtime_error("the painter broke");
      }
      if (fails) {
        *error = "no fonts";
        return false;
      }
      *pdf = bytes;
      return true;
    };
  }
};

class PdfFile : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() /
           ("minasera-pdf-test-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  std::vector<std::string> Entries() const {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir_)) {
      names.push_back(e.path().filename().string());
    }
    return names;
  }
  static std::string Read(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  std::filesystem::path dir_;
};

TEST_F(PdfFile, WritesTheWholePageUnderItsNameOnly) {
  FakeMaker fake;
  const std::string path = (dir_ / "page.pdf").string();
  const ToolRun r = Call({"--pdf", path, "東京(羽田)", "2013"}, fake.maker());
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(fake.station, "東京(羽田)");
  EXPECT_EQ(fake.year, 2013);
  EXPECT_EQ(Read(path), fake.bytes);
  EXPECT_EQ(Entries(), std::vector<std::string>{"page.pdf"});
  // By indicator, over an older file.
  fake.bytes = "%PDF-second\n";
  EXPECT_EQ(Call({"--pdf=" + path, "RJEC", "2016"}, fake.maker()).status, 0);
  EXPECT_EQ(fake.station, "旭川");
  EXPECT_EQ(Read(path), fake.bytes);
  EXPECT_EQ(Entries(), std::vector<std::string>{"page.pdf"});
}

TEST_F(PdfFile, ALinkKeepsPointingAtTheNewPage) {
  std::filesystem::create_directories(dir_ / "pages");
  const std::filesystem::path target = dir_ / "pages" / "wall.pdf";
  std::ofstream(target) << "old";
  std::filesystem::create_symlink(target, dir_ / "current.pdf");
  FakeMaker fake;
  EXPECT_EQ(Call({"--pdf", (dir_ / "current.pdf").string(), "RJTT", "2013"}, fake.maker()).status,
            0);
  EXPECT_TRUE(std::filesystem::is_symlink(dir_ / "current.pdf"));
  EXPECT_EQ(Read(target), fake.bytes);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_ / "pages"), {}), 1);
}

TEST_F(PdfFile, DashWritesToStandardOutput) {
  FakeMaker fake;
  const ToolRun r = Call({"--pdf", "-", "RJTT", "2013"}, fake.maker());
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, fake.bytes);
  EXPECT_TRUE(Entries().empty());
}

TEST_F(PdfFile, AFailureLeavesNoFileAndTheOldOneUntouched) {
  const std::filesystem::path path = dir_ / "page.pdf";
  std::ofstream(path) << "old";
  FakeMaker fake;
  fake.fails = true;
  const ToolRun failed = Call({"--pdf", path.string(), "RJTT", "2013"}, fake.maker());
  EXPECT_EQ(failed.status, kExitFailure);
  EXPECT_EQ(failed.out, "");
  EXPECT_EQ(failed.err, "minasera-table: cannot make the PDF page: no fonts\n");
  EXPECT_EQ(Read(path), "old");
  EXPECT_EQ(Entries(), std::vector<std::string>{"page.pdf"});

  // An exception from the work is an internal error, status 1, not a usage error.
  fake.fails = false;
  fake.throws = true;
  const ToolRun thrown = Call({"--pdf", path.string(), "RJTT", "2013"}, fake.maker());
  EXPECT_EQ(thrown.status, kExitFailure);
  EXPECT_EQ(thrown.err, "minasera-table: internal error: the painter broke\n");
  EXPECT_EQ(Read(path), "old");
  EXPECT_EQ(Entries(), std::vector<std::string>{"page.pdf"});
}

}  // namespace
}  // namespace minasera::tools
