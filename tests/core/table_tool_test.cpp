#include "tools/table/table_tool.h"
#include "tests/core/tool_text.h"

#include <grp.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <sstream>
#include <stdexcept>

#include "places/shown.h"
#include "stations/catalogue.h"
#include "stations/title_line.h"
#include "tests/core/refused_calls.h"
#include "tools/table/stop_signals.h"

namespace minasera::tools {
namespace {

using testing::Refused;

// True when run by CI (env CI=true), where a missing prerequisite fails.
bool InCi() {
  // getenv returns null for an unset variable, so that is tested before the string is built. The
  // comparison is exact: CI=1 or CI=TRUE counts as a run outside CI, and missing prerequisites are
  // then skipped.
  const char* ci = std::getenv("CI");
  return ci != nullptr && std::string(ci) == "true";
}

// Skips the test for a missing prerequisite, or fails it in CI.
#define SKIP_OR_FAIL_IN_CI(why)                                  \
  do {                                                           \
    if (InCi()) {                                                \
      FAIL() << (why) << " (CI=true: this must not be skipped)"; \
    }                                                            \
    GTEST_SKIP() << (why);                                       \
  } while (false)

// The result of one run inside this process. The two streams are kept apart because the tests
// check that a refusal leaves the output empty and that a success leaves the errors empty.
struct ToolRun {
  int status;
  std::string out, err;
};

// Runs the tool against string streams, so nothing reaches the terminal. With the default empty
// maker the tool answers an otherwise valid --pdf call with "not available" and status 2; tests
// that write a page have to pass a maker.
ToolRun Call(std::vector<std::string> args, const PagePdfMaker& pdf = {}) {
  std::ostringstream out, err;
  const int status = RunTableTool(args, out, err, pdf);
  return {status, out.str(), err.str()};
}

using minasera::testing::Lines;

// "0650" as minutes after midnight.
using minasera::testing::Minutes;

// The station data's own form of a record's digits, "35 33 12 N,139 46 52 E".
std::string DmsOf(const stations::StationRecord& r) {
  // The digits are cut at fixed places, so they must be zero-padded: latitude 2+2+2 and longitude
  // 3+2+2. "353312" and "1394652" give "35 33 12 N,139 46 52 E". The letters N and E are fixed,
  // which holds for stations north of the equator and east of Greenwich.
  const std::string lat(r.LatDms);
  const std::string lon(r.LonDms);
  return lat.substr(0, 2) + " " + lat.substr(2, 2) + " " + lat.substr(4, 2) + " N," +
         lon.substr(0, 3) + " " + lon.substr(3, 2) + " " + lon.substr(5, 2) + " E";
}

// Degrees, minutes and seconds to six decimals, the way a user writes them.
std::string DecimalOf(const stations::StationRecord& r) {
  // w is the number of degree digits, 2 for a latitude and 3 for a longitude; minutes and seconds
  // follow as two digits each. "353312" with w = 2 gives 35 + 33/60 + 12/3600 = 35.553333.
  const auto deg = [](std::string_view d, std::size_t w) {
    return std::stod(std::string(d.substr(0, w))) + std::stod(std::string(d.substr(w, 2))) / 60 +
           std::stod(std::string(d.substr(w + 2, 2))) / 3600;
  };
  // Two numbers of at most three digits before the point and six after it, with a comma, need far
  // less than 64 bytes; snprintf would cut a longer text instead of overrunning.
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.6f,%.6f", deg(r.LatDms, 2), deg(r.LonDms, 3));
  return buf;
}

// An empty indicator has to take its two separating blanks with it, so that the bracket opens
// directly on the station name. The rest of the line is the same in both cases.
TEST(TitleLine, WithAndWithoutIndicator) {
  EXPECT_EQ(
      stations::TitleLine({"2013", "RJTT", "東京(羽田)", "35 33 12 N", "139 46 52 E", "21", "-6"}),
      "2013年  ミナセラ    【RJTT  東京(羽田)】     35 33 12 N   139 46 52 E    ELV=21"
      "    EH=MSL+15    ⊿H=-6");
  EXPECT_EQ(stations::TitleLine({"2014", "", "阿見", "36 01 26 N", "140 16 00 E", "66", "-51"}),
            "2014年  ミナセラ    【阿見】     36 01 26 N   140 16 00 E    ELV=66"
            "    EH=MSL+15    ⊿H=-51");
}

// The table has 33 lines: the title, the month names and 31 day rows. Day n therefore stands in
// lines[n + 1], which the indexes below rely on.
TEST(TableFormat, TitleMonthsAndDays) {
  const ToolRun r = Call({"--format", "table", "東京(羽田)", "2013"});
  ASSERT_EQ(r.status, 0) << r.err;
  std::istringstream in(r.out);
  std::vector<std::string> lines;
  for (std::string l; std::getline(in, l);) {
    lines.push_back(l);
  }
  ASSERT_EQ(lines.size(), 33u);
  // rfind with start position 0 can match only at the beginning, so this is a prefix test that
  // does not search the rest of the line. The same idiom is used throughout these tests.
  EXPECT_EQ(lines[0].rfind("2013年  ミナセラ    【RJTT  東京(羽田)】", 0), 0u) << lines[0];
  // Month names stand over their sunrise columns.
  const std::size_t jan = lines[1].find("January");
  const std::size_t dec = lines[1].find("December");
  // The first pair of times in the row of day 1 must begin at the same byte offset as the word
  // January. Byte offsets serve as columns here because these two lines hold ASCII text.
  EXPECT_EQ(lines[2].find("0650 1639"), jan);
  EXPECT_EQ(lines[2].substr(0, 3), "  1");
  EXPECT_EQ(lines[32].substr(0, 3), " 31");
  // 29-31 February are blank in a common year, 31 December is not.
  const std::size_t feb = lines[1].find("February");
  // A month's cell is nine characters wide, "HHMM HHMM". lines[30] is day 29, so in 2013 the
  // February cell must be nine blanks rather than left out, or the later months would shift to the
  // left.
  EXPECT_EQ(lines[30].substr(feb, 9), "         ");
  EXPECT_EQ(lines[32].substr(dec, 9), "0650 1638");
}

// Covers a wrong number of arguments, unknown names, years outside 1901 to 2099 or not written as
// plain digits, and bad options. The name with a line break in it checks that echoing an argument
// cannot split the message into two lines.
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
    // This has to come before the newline check. For an empty string find gives npos, and size() -
    // 1 wraps round to the same value, so the comparison below would pass with no message at all.
    ASSERT_FALSE(r.err.empty());
    // The first newline being the last character proves two things at once: the message ends with
    // a newline and holds no other.
    EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << r.err;
    EXPECT_EQ(r.err.rfind("minasera-table: ", 0), 0u) << r.err;
  }
  // An indicator that does not settle on one station is refused, and the message has to name the
  // candidates so that the user can give a name instead.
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
  // CSV is the default format, so naming it changes nothing. This also covers the --format=VALUE
  // spelling beside the two-argument one.
  EXPECT_EQ(Call({"--format=csv", "RJTT", "2013"}).out, byName.out);
}

// GNU style: the name and the project's version, one line on standard output.
// Like --help it answers whatever else the command line holds, and of the two
// the first given wins.
TEST(Arguments, VersionIsOneLineAndAnswersLikeHelp) {
  const std::string version = std::string("minasera-table ") + MINASERA_PROJECT_VERSION + "\n";
  // The expected help text is taken from the tool itself, so the table of cases checks which
  // answer is given and not its wording. The prefix check that follows keeps an empty or wrong
  // text from becoming the expectation.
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
    // The arguments are joined in brackets purely for failure messages, where the brackets make
    // empty arguments and blanks inside an argument visible.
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

// Giving a station's own coordinates with --at must lead to the same calculation as giving its
// name. Comparing whole CSV texts catches a difference of one minute on any day; 2016 is a leap
// year, so 29 February is included.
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

// Six decimals cannot hold a third of a degree exactly, so a time close to a rounding edge may
// come out one minute apart. The test allows that, but limits both the size of a difference and
// how many there are.
TEST(AnyPlace, DecimalFormIsWithinOneMinuteOfTheStation) {
  int differing = 0;
  for (const stations::StationRecord& r : stations::StationCatalogue()) {
    const std::vector<std::string> place = Lines(Call({"--at", DecimalOf(r), "2013"}).out);
    const std::vector<std::string> station = Lines(Call({std::string(r.Name), "2013"}).out);
    // One header line and 365 days. The sizes are asserted before the loop because it reads both
    // vectors with the same index.
    ASSERT_EQ(place.size(), 366u) << DecimalOf(r);
    ASSERT_EQ(station.size(), 366u);
    for (std::size_t i = 1; i < place.size(); ++i) {
      // A CSV line is "2013-01-01,0650,1639": eleven characters of date and comma, the sunrise at
      // offset 11 and the sunset at offset 16. The dates must agree before the times are worth
      // comparing.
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
    const ToolRun shortTable =
        Call({"--format", "table", "--zone", "UTC", "--at", row.shortForm, "2013"});
    const ToolRun paddedTable =
        Call({"--format", "table", "--zone", "UTC", "--at", row.padded, "2013"});
    ASSERT_EQ(shortTable.status, 0) << row.where << ": " << shortTable.err;
    ASSERT_EQ(paddedTable.status, 0) << row.where << ": " << paddedTable.err;
    EXPECT_EQ(shortTable.err, "") << row.where;
    EXPECT_EQ(shortTable.out, paddedTable.out) << row.where;
    const std::string padded = row.padded;
    const std::size_t comma = padded.find(',');
    EXPECT_EQ(Lines(paddedTable.out)[0], "2013年  ミナセラ    【" + padded.substr(0, comma) +
                                             "   " + padded.substr(comma + 1) + "】    UTC")
        << row.where;
    const ToolRun shortCsv = Call({"--zone", "UTC", "--at", row.shortForm, "2013"});
    EXPECT_EQ(shortCsv.out, Call({"--zone", "UTC", "--at", row.padded, "2013"}).out) << row.where;
    EXPECT_EQ(shortCsv.out, Call({"--zone", "UTC", "--at", row.decimal, "2013"}).out) << row.where;
  }
}

TEST(AnyPlace, SouthWestAndPolarPlaces) {
  // Hemisphere letters turn into signs: 35 33 12 S equals -35.553333...
  const ToolRun south =
      Call({"--zone", "UTC-09:00", "--at", "35 33 12 S,139 46 52 W", "--date", "2013-06-21"});
  ASSERT_EQ(south.status, 0) << south.err;
  const ToolRun table =
      Call({"--format", "table", "--zone", "UTC-9", "--at", "35 33 12 S,139 46 52 W", "2013"});
  EXPECT_EQ(Lines(table.out)[0], "2013年  ミナセラ    【35 33 12 S   139 46 52 W】    UTC-09:00");
  const ToolRun decimal = Call({"--format", "table", "--utc", "--at", "-35.5,-139.25", "2013"});
  EXPECT_EQ(Lines(decimal.out)[0], "2013年  ミナセラ    【35.5 S   139.25 W】    UTC");
  // Midsummer and midwinter beyond the polar circles, on the places' clock.
  EXPECT_EQ(Call({"--zone", "UTC+1", "--at", "70,20", "--date", "2013-06-21"}).out,
            "date,sunrise,sunset\n2013-06-21,****,****\n");
  EXPECT_EQ(Call({"--zone", "UTC+1", "--at", "70 00 00 S,020 00 00 E", "--date", "2013-06-21"}).out,
            "date,sunrise,sunset\n2013-06-21,----,----\n");
  EXPECT_EQ(Call({"--zone", "UTC+1", "--at", "-70,20", "--date", "2013-06-21"}).out,
            "date,sunrise,sunset\n2013-06-21,----,----\n");
  EXPECT_EQ(Call({"--at", "-70,20", "--utc", "--date", "2013-06-21"}).out,
            "date,sunrise,sunset\n2013-06-21,----,----\n");
  EXPECT_EQ(Call({"--at", "90,180", "2013"}).status, 0);
  EXPECT_EQ(Call({"--at", "-90,-180", "2013"}).status, 0);
}

TEST(OneDay, EqualsThatDaysLineOfTheYear) {
  // A leap day, both ends of a year and both ends of the supported range, where a calculation for
  // a single day is most likely to part from the one for a whole year.
  for (const char* date : {"2012-02-29", "2013-01-01", "2013-12-31", "1901-01-01", "2099-12-31"}) {
    const std::string year = std::string(date).substr(0, 4);
    std::string line;
    for (const std::string& l : Lines(Call({"RJTT", year}).out)) {
      if (l.rfind(date, 0) == 0) {
        line = l;
      }
    }
    // Without this a date missing from the year's output would leave the expected line empty, and
    // the failure below would not say that the year was at fault.
    ASSERT_FALSE(line.empty()) << date;
    EXPECT_EQ(Call({"RJTT", "--date", date}).out, "date,sunrise,sunset\n" + line + "\n");
  }
}

using minasera::testing::UtcOf;

// The UTC output is checked against the Japanese time output: UtcOf is given the local date and
// the clock time and works out the instant. The first column remains the local date, even where
// the instant falls on the UTC day before.
TEST(Utc, InstantsAreJstMinusNineHours) {
  EXPECT_EQ(Lines(Call({"--utc", "RJTT", "2013"}).out)[1],
            "2013-01-01,2012-12-31T21:50Z,2013-01-01T07:39Z");
  for (const char* station : {"RJTT", "RJAM", "ROYN"}) {
    for (const char* year : {"2012", "2013", "1901", "2099"}) {
      const std::vector<std::string> jst = Lines(Call({station, year}).out);
      const std::vector<std::string> utc = Lines(Call({"--utc", station, year}).out);
      // The loop indexes both outputs by the same day, so their lengths have to agree first. Index
      // 0 is the header, which --utc leaves unchanged.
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
  // The header with its newline takes 20 characters and "2012-03-01," another 11, so the sunrise
  // starts at 31 and its date with the T is 11 long. Going back from 1 March gives the 29th in
  // 2012 and the 28th in 2013.
  EXPECT_EQ(Call({"--utc", "RJTT", "--date", "2012-03-01"}).out.substr(31, 11), "2012-02-29T");
  EXPECT_EQ(Call({"--utc", "RJTT", "--date", "2013-03-01"}).out.substr(31, 11), "2013-02-28T");
}

// The UTC table has one line more than the local one, a note below the title about the previous
// UTC day. Day n is therefore at utc[n + 2] but at jst[n + 1].
TEST(Utc, TableSaysUtcAndShowsTheUtcClock) {
  const std::vector<std::string> jst = Lines(Call({"--format", "table", "RJTT", "2013"}).out);
  const std::vector<std::string> utc =
      Lines(Call({"--format", "table", "--utc", "RJTT", "2013"}).out);
  ASSERT_EQ(utc.size(), jst.size() + 1);
  EXPECT_EQ(utc[0], jst[0] + "    UTC");
  EXPECT_NE(utc[1].find("previous UTC day"), std::string::npos) << utc[1];
  EXPECT_EQ(utc[2], jst[1]);
  // 0650 less nine hours is 2150 on the day before, and 1639 becomes 0739. The cell shows clock
  // times without a date, which is why the note above the months is needed.
  EXPECT_EQ(utc[3].substr(0, 14), "  1  2150 0739");
  EXPECT_EQ(jst[2].substr(0, 14), "  1  0650 1639");
  // 29 February stays blank; markers and empty cells are not converted.
  const std::size_t feb = utc[2].find("February");
  EXPECT_EQ(utc[31].substr(feb, 9), std::string(9, ' '));
  // Index 31 is day 29. January has its times in the same row in which February is blank, so the
  // blank cell above is not the result of an empty line.
  EXPECT_EQ(utc[31].substr(0, 14), " 29  2143 0806");
}

TEST(WholeCountry, EqualsTheSingleRunsPutTogether) {
  for (const char* year : {"2016"}) {
    std::string expected = "station,indicator,date,sunrise,sunset\n";
    // The expected text is put together from one run per station in catalogue order, so this fixes
    // the order of the stations in --all as well as their times.
    for (const stations::StationRecord& r : stations::StationCatalogue()) {
      // The names go into the CSV unquoted.
      EXPECT_EQ(r.Name.find_first_of(",\"\r\n"), std::string_view::npos) << r.Name;
      const std::vector<std::string> single = Lines(Call({std::string(r.Name), year}).out);
      // Starts at 1 to drop the header of the single run; the combined output has one header of
      // its own, with two more columns.
      for (std::size_t i = 1; i < single.size(); ++i) {
        expected += std::string(r.Name) + "," + std::string(r.Indicator) + "," + single[i] + "\n";
      }
    }
    const ToolRun all = Call({"--all", year});
    ASSERT_EQ(all.status, 0) << all.err;
    // One header and 186 stations with 366 days each, as 2016 is a leap year: 68077 lines. The
    // count gives a readable failure before the comparison of the full text.
    EXPECT_EQ(Lines(all.out).size(), 1u + 186u * 366u);
    EXPECT_EQ(all.out, expected);
  }
  // One day of every station, in UTC, is that day's lines of the year.
  std::string day = "station,indicator,date,sunrise,sunset\n";
  for (const std::string& l : Lines(Call({"--utc", "--all", "2016"}).out)) {
    // The commas on both sides pick out the date column. A sunrise of 1 March can be written as
    // 2016-02-29T...Z in UTC, but a T follows that date, so such a line is not taken by mistake.
    if (l.find(",2016-02-29,") != std::string::npos) {
      day += l + "\n";
    }
  }
  EXPECT_EQ(Call({"--all", "--utc", "--date", "2016-02-29"}).out, day);
}

TEST(Arguments, EveryNewRejectionIsOneLineStatusTwoAndSaysWhy) {
  const PagePdfMaker never = [](const PageRequest&, std::string*, std::string*) -> bool {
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
      {{"--pdf", "x.pdf", "--at", "91,0", "2013"}, "latitude must be from -90 to 90"},
      {{"--pdf", "x.pdf", "RJTT", "--date", "2013-01-01"}, "cannot be combined with --date"},
      {{"--pdf", "x.pdf", "--utc", "--utc", "RJTT", "2013"}, "--utc given more than once"},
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
      {{"--list", "--list"}, "--list given more than once"},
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
  // A kanji takes two columns of a terminal: 40 of them fill the 80.
  std::string kanji;
  for (int i = 0; i < 100; ++i) {
    kanji += "東";
  }
  EXPECT_EQ(Shown(kanji), kanji.substr(0, 40 * 3) + "…");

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

// Joins a piece of any length, which std::string's own repeat constructor cannot do for an escape
// or a character of several bytes. Zero times gives an empty string.
std::string Repeat(std::string_view piece, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) {
    out += piece;
  }
  return out;
}

// Code points of valid UTF-8 text.
std::size_t CodePoints(std::string_view text) {
  std::size_t n = 0;
  for (const char c : text) {
    // Continuation bytes have the form 10xxxxxx, and the mask 0xc0 finds them. Counting the other
    // bytes counts the characters: é is c3 a9, where c3 counts and a9 does not.
    n += (static_cast<unsigned char>(c) & 0xc0) != 0x80;
  }
  return n;
}

struct EchoRow {
  const char* name;
  std::string in;
  std::string shown;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of the
// row type. Failures then show the row's name instead of a dump of its bytes; the other row types
// have one for the same reason.
void PrintTo(const EchoRow& row, std::ostream* os) {
  *os << row.name;
}

class ShownEcho : public ::testing::TestWithParam<EchoRow> {};

// The cut counts what is shown, escapes included, and the characters that
// reorder or hide the rest of the line are shown as escapes.
TEST_P(ShownEcho, ShowsAtMostEightyCharactersAndNoInvisibleControls) {
  const EchoRow& row = GetParam();
  const std::string shown = Shown(row.in);
  EXPECT_EQ(shown, row.shown);
  std::string_view body = shown;
  if (body.size() >= 3 && body.substr(body.size() - 3) == "…") {
    body.remove_suffix(3);
  }
  EXPECT_LE(CodePoints(body), 80u) << shown;
  for (const char c : body) {
    const auto b = static_cast<unsigned char>(c);
    EXPECT_TRUE(b >= 0x20 && b != 0x7f) << "raw control " << int(b) << " in " << shown;
  }
  for (const char* raw :
       {"\xc2\x80", "\xe2\x80\x8b", "\xe2\x80\x8f", "\xe2\x80\xaa", "\xe2\x80\xae", "\xe2\x81\xa6",
        "\xe2\x81\xa9", "\xd8\x9c", "\xe2\x81\xa0", "\xef\xbb\xbf", "\xe2\x80\xa8", "\xe2\x80\xa9",
        "\xc2\xad", "\xf3\xa0\x80\x81", "\xf3\xa0\x81\xbf"}) {
    EXPECT_EQ(body.find(raw), std::string_view::npos) << shown;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, ShownEcho,
    ::testing::Values(
        EchoRow{"hundred_SOH", std::string(100, '\x01'), Repeat("\\x01", 20) + "…"},
        EchoRow{"C1_escape_fits_exactly", std::string(72, 'a') + "\xc2\x9b",
                std::string(72, 'a') + "\\xc2\\x9b"},
        EchoRow{"C1_escape_not_cut_in_two", std::string(73, 'a') + "\xc2\x9b",
                std::string(73, 'a') + "…"},
        EchoRow{"escape_after_two_byte_text", Repeat("é", 79) + "\x01", Repeat("é", 79) + "…"},
        EchoRow{"long_two_byte_text", Repeat("é", 100), Repeat("é", 80) + "…"},
        // U+1F600 is wide, U+1D11E (a clef) narrow: 40 and 80 of them.
        EchoRow{"long_four_byte_wide_text", Repeat("\xf0\x9f\x98\x80", 100),
                Repeat("\xf0\x9f\x98\x80", 40) + "…"},
        EchoRow{"long_four_byte_narrow_text", Repeat("\xf0\x9d\x84\x9e", 100),
                Repeat("\xf0\x9d\x84\x9e", 80) + "…"},
        // Two columns each: kanji, kana, the full-width forms and U+3000;
        // one: the half-width kana.
        EchoRow{"forty_kanji_fit", Repeat("東", 40), Repeat("東", 40)},
        EchoRow{"forty_one_kanji_cut", Repeat("東", 41), Repeat("東", 40) + "…"},
        EchoRow{"wide_not_cut_in_two", std::string(79, 'x') + "東", std::string(79, 'x') + "…"},
        EchoRow{"wide_fits_the_last_two", std::string(78, 'x') + "東", std::string(78, 'x') + "東"},
        EchoRow{"full_width_letters", Repeat("Ｒ", 41), Repeat("Ｒ", 40) + "…"},
        EchoRow{"kana_and_ideographic_space", Repeat("あ\xe3\x80\x80", 21),
                Repeat("あ\xe3\x80\x80", 20) + "…"},
        EchoRow{"half_width_kana", Repeat("ｱ", 81), Repeat("ｱ", 80) + "…"},
        // The other format characters and the separators, each at its
        // class's edge: word joiner, invisible plus, byte order mark, soft
        // hyphen, the Arabic number sign, line and paragraph separators;
        // the tags, written with eight digits above U+FFFF, also at the
        // block's unassigned U+E0000.
        EchoRow{"word_joiner", "RJ\xe2\x81\xa0TT", "RJ\\u2060TT"},
        EchoRow{"other_format_characters",
                "\xe2\x81\xa4\xef\xbb\xbf\xc2\xad\xd8\x80\xe2\x81\xaa\xe2\x81\xaf",
                "\\u2064\\ufeff\\u00ad\\u0600\\u206a\\u206f"},
        EchoRow{"line_and_paragraph_separators",
                "a\xe2\x80\xa8"
                "b\xe2\x80\xa9"
                "c",
                "a\\u2028b\\u2029c"},
        EchoRow{"tags", "RJ\xf3\xa0\x80\x81\xf3\xa0\x81\x94\xf3\xa0\x81\xbfTT",
                "RJ\\U000e0001\\U000e0054\\U000e007fTT"},
        EchoRow{"tag_block_start", "\xf3\xa0\x80\x80", "\\U000e0000"},
        EchoRow{"supplementary_format_character", "\xf0\x91\x82\xbd", "\\U000110bd"},
        EchoRow{"eight_tags_fit", Repeat("\xf3\xa0\x80\x81", 8), Repeat("\\U000e0001", 8)},
        EchoRow{"nine_tags_cut", Repeat("\xf3\xa0\x80\x81", 9), Repeat("\\U000e0001", 8) + "…"},
        // Beside them: U+2065 (unassigned), U+00AC, U+E0080, a variation
        // selector (U+FE0F), which pass.
        EchoRow{"format_neighbours_pass", "\xe2\x81\xa5\xc2\xac\xf3\xa0\x82\x80\xef\xb8\x8f",
                "\xe2\x81\xa5\xc2\xac\xf3\xa0\x82\x80\xef\xb8\x8f"},
        EchoRow{"right_to_left_override", "RJ\xe2\x80\xaeTT", "RJ\\u202eTT"},
        EchoRow{"zero_width_space", "RJ\xe2\x80\x8bTT", "RJ\\u200bTT"},
        EchoRow{"every_end_of_the_ranges",
                "\xe2\x80\xaa\xe2\x80\xae\xe2\x81\xa6\xe2\x81\xa9\xe2\x80\x8b\xe2\x80\x8f"
                "\xd8\x9c",
                "\\u202a\\u202e\\u2066\\u2069\\u200b\\u200f\\u061c"},
        // Their neighbours are ordinary characters: hair space, hyphen,
        // narrow no-break space, an unassigned U+2065, U+061B.
        EchoRow{"neighbours_pass", "\xe2\x80\x8a\xe2\x80\x90\xe2\x80\xaf\xe2\x81\xa5\xd8\x9b",
                "\xe2\x80\x8a\xe2\x80\x90\xe2\x80\xaf\xe2\x81\xa5\xd8\x9b"},
        EchoRow{"mixed",
                "abc\xe2\x80\xae"
                "def\x01ghi\xe2\x81\xa6\xff",
                "abc\\u202edef\\x01ghi\\u2066\\xff"},
        EchoRow{"thirteen_overrides_fit", Repeat("\xe2\x80\xae", 13), Repeat("\\u202e", 13)},
        EchoRow{"fourteen_overrides_cut", Repeat("\xe2\x80\xae", 14), Repeat("\\u202e", 13) + "…"},
        EchoRow{"override_not_cut_in_two", std::string(78, 'x') + "\xe2\x80\xae",
                std::string(78, 'x') + "…"}),
    [](const ::testing::TestParamInfo<EchoRow>& info) { return std::string(info.param.name); });

TEST(EchoThroughTheTool, AHundredControlsGiveOneShortLine) {
  const ToolRun r = Call({std::string(100, '\x01'), "2013"});
  EXPECT_EQ(r.status, 2);
  // The full line is compared here, which fixes both the wording and that the hint stays outside
  // the shortened argument.
  EXPECT_EQ(r.err, "minasera-table: unknown station: " + Repeat("\\x01", 20) + "… (see --list)\n");
}

TEST(EchoThroughTheTool, AWordJoinerIsShownNotHidden) {
  const ToolRun r = Call({"RJ\xe2\x81\xa0TT", "2026"});
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.err, "minasera-table: unknown station: RJ\\u2060TT (see --list)\n");
}

// A stream that takes limit bytes and then fails, as a full disk does.
class FullDisk : public std::streambuf {
 public:
  explicit FullDisk(std::size_t limit) : limit_(limit) {}

 protected:
  // No buffer is ever set, so single characters arrive here one by one. With limit 3 the count is
  // 0, 1 and 2 for the accepted ones and the fourth gets eof, which makes the ostream bad. A call
  // with eof as its argument carries no character, so it succeeds and does not count.
  int_type overflow(int_type c) override {
    if (traits_type::eq_int_type(c, traits_type::eof())) {
      return traits_type::not_eof(c);
    }
    return taken_++ < limit_ ? c : traits_type::eof();
  }
  // Block writes are sent through overflow so that both ways share one count. Returning fewer than
  // n characters is how a stream buffer reports a failed write to the ostream.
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

// Goes through the kinds of output, because each has to notice a failed stream in the end. The
// exit status is that of a failure at work, 1, and not the 2 of a wrong command line.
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
    // The case size - 1 matters most: everything but the final byte was accepted, so a tool that
    // checked the stream before its last write would report success.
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
  // The page is a short made-up text. The tool passes the bytes on without looking into them, so
  // the tests can compare the file with this string.
  std::string bytes = "%PDF-fake page\n";
  bool fails = false;
  bool throws = false;
  // Lets a test prove that a refused path was found before any page was made; request keeps what
  // the last call asked for.
  int calls = 0;
  PageRequest request;
  // The returned function holds a pointer to this object, so the object has to outlive the run. A
  // call is counted and its request stored before any failure, and throws is looked at before
  // fails.
  PagePdfMaker maker() {
    return [this](const PageRequest& r, std::string* pdf, std::string* error) {
      ++calls;
      request = r;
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

// Gives each page test an empty directory of its own. Checking the names in it after a run is what
// shows that no temporary file was left behind.
class PdfFile : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test programs that run at the same time out of each other's directory.
    dir_ = std::filesystem::temp_directory_path() /
           ("minasera-pdf-test-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  // Names directly in the directory, hidden ones included, in whatever order the system lists
  // them. Where more than one name may be there, Sorted has to be applied before comparing.
  std::vector<std::string> Entries() const {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir_)) {
      names.push_back(e.path().filename().string());
    }
    return names;
  }
  // Reads in binary so that the bytes can be compared as they are. A file that cannot be opened
  // gives an empty string, which differs from the page texts used here.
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
  EXPECT_EQ(fake.request, (PageRequest{"東京(羽田)", "", 2013, false, ""}));
  EXPECT_EQ(Read(path), fake.bytes);
  EXPECT_EQ(Entries(), std::vector<std::string>{"page.pdf"});
  // By indicator, over an older file.
  fake.bytes = "%PDF-second\n";
  EXPECT_EQ(Call({"--pdf=" + path, "RJEC", "2016"}, fake.maker()).status, 0);
  EXPECT_EQ(fake.request.station, "旭川");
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
  // Renaming a finished file onto the link itself would put a regular file in its place. The link
  // has to be followed first and its target replaced; the single entry in pages shows that no
  // temporary file stayed beside the target.
  EXPECT_TRUE(std::filesystem::is_symlink(dir_ / "current.pdf"));
  EXPECT_EQ(Read(target), fake.bytes);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_ / "pages"), {}), 1);
}

// A lone dash stands for the output stream, not for a file of that name, so the directory must
// still be empty afterwards.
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
  // The maker returns false with a text, which the tool adds to its own message. The old file has
  // to survive, so it may not be opened for truncation before the page has been made.
  fake.fails = true;
  const ToolRun failed = Call({"--pdf", path.string(), "RJTT", "2013"}, fake.maker());
  EXPECT_EQ(failed.status, kExitFailure);
  EXPECT_EQ(failed.out, "");
  EXPECT_EQ(failed.err, "minasera-table: cannot make the PDF page: no fonts\n");
  EXPECT_EQ(Read(path), "old");
  EXPECT_EQ(Entries(), std::vector<std::string>{"page.pdf"});

  // An exception from the work is an internal error, status 1, not a usage error.
  fake.fails = false;
  // A thrown exception takes another path than a returned false and has its own wording, but the
  // outcome on disk must be the same.
  fake.throws = true;
  const ToolRun thrown = Call({"--pdf", path.string(), "RJTT", "2013"}, fake.maker());
  EXPECT_EQ(thrown.status, kExitFailure);
  EXPECT_EQ(thrown.err, "minasera-table: internal error: the painter broke\n");
  EXPECT_EQ(Read(path), "old");
  EXPECT_EQ(Entries(), std::vector<std::string>{"page.pdf"});
}

namespace fs = std::filesystem;

// Modes are compared as octal text so that a failure prints 0640 and not 416. The buffer has room
// for a 32-bit value: eleven octal digits, the leading 0 and the terminator.
std::string Octal(mode_t mode) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "0%o", static_cast<unsigned>(mode));
  return buf;
}

// Directory order is not defined, and std::set_difference requires sorted ranges. The vector is
// taken by value so that the caller's own is not reordered.
std::vector<std::string> Sorted(std::vector<std::string> names) {
  std::sort(names.begin(), names.end());
  return names;
}

// Every name under dir with what it is: kind and mode, inode, size, device
// and where a link points. Reads directories only, follows no link and opens
// nothing else.
void AddSnapshot(const fs::path& root, const fs::path& dir,
                 std::map<std::string, std::string>* names) {
  for (const auto& e : fs::directory_iterator(dir)) {
    struct stat st {};
    // lstat describes the link itself, where stat would describe its target and fail on a dangling
    // link or a loop. The inode number in the text gives away a file that was replaced by another
    // of the same size and mode.
    lstat(e.path().c_str(), &st);
    std::string what = Octal(st.st_mode) + " inode " + std::to_string(st.st_ino) + " size " +
                       std::to_string(st.st_size) + " dev " + std::to_string(st.st_rdev);
    if (S_ISLNK(st.st_mode)) {
      what += " -> " + fs::read_symlink(e.path()).string();
    }
    (*names)[e.path().lexically_relative(root).string()] = what;
    // The mode comes from lstat, so a link to a directory is not a directory here. The recursion
    // therefore stays inside the tree and cannot run in circles.
    if (S_ISDIR(st.st_mode)) {
      AddSnapshot(root, e.path(), names);
    }
  }
}

std::map<std::string, std::string> Snapshot(const fs::path& dir) {
  std::map<std::string, std::string> names;
  AddSnapshot(dir, dir, &names);
  return names;
}

// What FILE names when --pdf is given it.
enum class Target {
  kNothing,
  kRegular,
  kLinkToRegular,
  // A chain of two links with no file at its end; the page must appear at the end and both links
  // must stay.
  kLinksToNothing,
  kRelativeLinkToNothing,
  kLinkLoop,
  kFifo,
  kLinkToFifo,
  kCharDevice,
  kDirectory,
  // An empty FILE argument, which is refused by its own message before any path is looked up.
  kEmptyName,
};

// For rows without a regular file the mode is 0, and the test then expects the mode of a newly
// made file. A row with status 0 leaves said empty, as there is no message to search.
struct TargetRow {
  const char* name;
  Target target;
  mode_t mode;       // of the regular file that is there
  int status;        // 0: the page is written, 2: refused
  const char* said;  // a part of the message of a refusal
};

void PrintTo(const TargetRow& row, std::ostream* os) {
  *os << row.name;
}

// What Make has set up. written stays empty for the kinds that are refused, and a text in missing
// makes the test skip or, in CI, fail.
struct Made {
  std::string arg;      // FILE
  fs::path written;     // the file that gets the page
  std::string missing;  // a prerequisite that this machine lacks
};

// Builds the situation of one row inside dir and says which path to hand to the tool and where the
// page should end up. The two differ when the path is a link.
Made Make(const TargetRow& row, const fs::path& dir) {
  const fs::path page = dir / "page.pdf";
  const fs::path wall = dir / "pages" / "wall.pdf";
  switch (row.target) {
    case Target::kNothing:
      return {page, page, ""};
    case Target::kRegular:
      std::ofstream(page) << "old";
      // The mode is set by chmod after the file exists because the umask would take bits away from
      // a mode given at creation.
      chmod(page.c_str(), row.mode);
      return {page, page, ""};
    case Target::kLinkToRegular:
      fs::create_directories(wall.parent_path());
      std::ofstream(wall) << "old";
      chmod(wall.c_str(), row.mode);
      // The link text is relative, so it is resolved from the directory that holds the link. A
      // tool that joined it to the current directory would look for the target in the wrong place.
      fs::create_symlink("pages/wall.pdf", page);
      return {page, wall, ""};
    case Target::kLinksToNothing:
      fs::create_symlink("next.pdf", page);
      fs::create_symlink("wall.pdf", dir / "next.pdf");
      // page.pdf leads to next.pdf and that to wall.pdf, which does not exist. The page has to be
      // made as wall.pdf, so following one link is not enough.
      return {page, dir / "wall.pdf", ""};
    case Target::kRelativeLinkToNothing:
      // Relative to the link's own directory, not to the current one.
      fs::create_directories(dir / "a");
      fs::create_directories(wall.parent_path());
      fs::create_symlink("../pages/wall.pdf", dir / "a" / "current.pdf");
      return {dir / "a" / "current.pdf", wall, ""};
    case Target::kLinkLoop:
      fs::create_symlink("other.pdf", page);
      fs::create_symlink("page.pdf", dir / "other.pdf");
      return {page, {}, ""};
    case Target::kFifo:
      mkfifo(page.c_str(), 0644);
      return {page, {}, ""};
    case Target::kLinkToFifo:
      mkfifo((dir / "fifo").c_str(), 0644);
      fs::create_symlink("fifo", page);
      return {page, {}, ""};
    case Target::kCharDevice:
      // The same device as /dev/null, made here so that a fault harms no one.
      if (mknod((dir / "null").c_str(), S_IFCHR | 0666, makedev(1, 3)) != 0) {
        // Making a device node needs a privilege that an ordinary user lacks. The reason is handed
        // back as text, and the caller decides between a skip and a failure.
        return {"", {}, std::string("mknod of a character device: ") + std::strerror(errno)};
      }
      return {dir / "null", {}, ""};
    case Target::kDirectory:
      fs::create_directory(page);
      return {page, {}, ""};
    case Target::kEmptyName:
      return {"", {}, ""};
  }
  return {};
}

class PdfTarget : public PdfFile, public ::testing::WithParamInterface<TargetRow> {};

// A regular file is replaced keeping its mode, a link keeps pointing at the
// page (made where it points when nothing is there yet), anything else is
// refused before the page is made and left exactly as it was.
TEST_P(PdfTarget, ReplacesRegularFilesOnlyAndKeepsWhatTheyHad) {
  const TargetRow& row = GetParam();
  // A fixed umask makes the mode of a new file predictable. It belongs to the whole process, so it
  // is put back on both ways out; the skip macro returns from the test, which is why the restore
  // stands before it.
  const mode_t mask = umask(022);
  const Made made = Make(row, dir_);
  if (!made.missing.empty()) {
    umask(mask);
    SKIP_OR_FAIL_IN_CI(made.missing + " (needs root)");
  }
  // Taken after the set-up and before the run, so that any difference comes from the tool alone.
  std::map<std::string, std::string> before = Snapshot(dir_);
  FakeMaker fake;
  const ToolRun r = Call({"--pdf", made.arg, "RJTT", "2013"}, fake.maker());
  std::map<std::string, std::string> after = Snapshot(dir_);
  umask(mask);
  EXPECT_EQ(r.status, row.status) << r.err;
  EXPECT_EQ(r.out, "");
  if (row.status == 0) {
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(Read(made.written), fake.bytes);
    struct stat st {};
    // lstat and not stat: the written path itself has to be a regular file, and a link leading to
    // one would not do.
    ASSERT_EQ(lstat(made.written.c_str(), &st), 0) << made.written;
    EXPECT_TRUE(S_ISREG(st.st_mode)) << Octal(st.st_mode);
    // A new file: 0666 less the umask of 022.
    EXPECT_EQ(Octal(st.st_mode & 07777), Octal(row.mode != 0 ? row.mode : 0644));
    // The written file is the one name that is new or changed.
    before.erase(made.written.lexically_relative(dir_).string());
    // With the page's own name removed from both maps, the comparison at the end covers everything
    // else: links, directories and any temporary file left behind. For a refusal nothing is
    // removed, so the whole tree has to be unchanged.
    after.erase(made.written.lexically_relative(dir_).string());
  } else {
    EXPECT_NE(r.err.find(row.said), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << r.err;
    EXPECT_EQ(fake.calls, 0) << "the page was made for a refused path";
  }
  EXPECT_EQ(after, before);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, PdfTarget,
    ::testing::Values(
        TargetRow{"nothing_yet", Target::kNothing, 0, 0, ""},
        TargetRow{"regular_0600", Target::kRegular, 0600, 0, ""},
        TargetRow{"regular_0640", Target::kRegular, 0640, 0, ""},
        TargetRow{"regular_0755", Target::kRegular, 0755, 0, ""},
        TargetRow{"link_to_regular_0600", Target::kLinkToRegular, 0600, 0, ""},
        TargetRow{"links_to_nothing_yet", Target::kLinksToNothing, 0, 0, ""},
        TargetRow{"relative_link_to_nothing_yet", Target::kRelativeLinkToNothing, 0, 0, ""},
        TargetRow{"loop_of_links", Target::kLinkLoop, 0, 2, "Too many levels of symbolic links"},
        TargetRow{"fifo", Target::kFifo, 0, 2, "cannot write "},
        TargetRow{"link_to_fifo", Target::kLinkToFifo, 0, 2, "page.pdf: not a regular file"},
        TargetRow{"character_device", Target::kCharDevice, 0, 2, "null: not a regular file"},
        TargetRow{"directory", Target::kDirectory, 0, 2, "page.pdf: it is a directory"},
        TargetRow{"empty_name", Target::kEmptyName, 0, 2,
                  "minasera-table: --pdf needs a file name, or - for standard output\n"}),
    [](const ::testing::TestParamInfo<TargetRow>& info) { return std::string(info.param.name); });

// A --pdf run of the tool as a function in a child process of its own, so
// that it can be stopped in its write, killed, refused calls or run as
// another user. prepare runs in the child first; a text it returns is a
// prerequisite missing, and the child ends with status kMissing.
constexpr int kMissing = 99;

// A started child and the pipe it reports through. Both members stay at -1 when the start failed,
// which the callers test by asserting that pid is above 0.
struct Child {
  pid_t pid = -1;
  int said = -1;  // the read end of what the run wrote to its err stream

  // Waits until the child stops or ends; the waitpid status.
  int Wait() const {
    // WUNTRACED makes waitpid return for a stopped child as well as for an ended one, which the
    // stop tests depend on. A wait broken off by a signal to the parent is started again.
    int status = 0;
    while (waitpid(pid, &status, WUNTRACED) < 0 && errno == EINTR) {
    }
    return status;
  }
  // What the child said; call it once the child has ended.
  std::string Said() const {
    // Reads until the end of the pipe, which comes when the last write end is closed. It then
    // closes the read end, so it can be called once for a child. Callers wait for the child before
    // reading, so the text has to fit into the pipe's buffer, or the child would block in its
    // write.
    std::string text;
    char buf[4096];
    for (ssize_t n; (n = read(said, buf, sizeof buf)) > 0;) {
      text.append(buf, static_cast<std::size_t>(n));
    }
    close(said);
    return text;
  }
};

// The streams and the fake maker are created in the child, so the text of its error stream has to
// come back through the pipe and its result as the exit status. Limits, refused calls and a
// changed user end with the child and do not touch the test program.
Child StartPdfRun(const std::string& path, const std::string& bytes,
                  const std::function<std::string()>& prepare) {
  int fds[2];
  if (pipe(fds) != 0) {
    ADD_FAILURE() << "pipe: " << std::strerror(errno);
    return {};
  }
  const pid_t pid = fork();
  if (pid == 0) {
    close(fds[0]);
    // Runs before the tool is called, since the tool has to meet the changed conditions from its
    // first step. An empty text means that everything is in place.
    std::string text = prepare();
    int status = kMissing;
    if (text.empty()) {
      FakeMaker fake;
      fake.bytes = bytes;
      std::ostringstream out, err;
      status = RunTableTool({"--pdf", path, "RJTT", "2013"}, out, err, fake.maker());
      text = err.str();
    }
    // A limit on file sizes does not apply to a pipe, so the message still gets through when
    // prepare has set one. Status 98 marks a failed report and differs from the tool's own results
    // and from kMissing.
    if (write(fds[1], text.data(), text.size()) < 0) {
      status = 98;
    }
    // _exit skips the exit handlers and the flushing of stdio buffers that were copied by the
    // fork; exit would print the parent's pending test output a second time.
    _exit(status);
  }
  // The parent has to give up its copy of the write end, or the read in Said would wait for an end
  // of file that does not come.
  close(fds[1]);
  if (pid < 0) {
    ADD_FAILURE() << "fork: " << std::strerror(errno);
    close(fds[0]);
    return {};
  }
  return {pid, fds[0]};
}

// Puts a waitpid status into words for failure messages, as the raw number packs the exit status
// and the signal together.
std::string HowItEnded(int status) {
  if (WIFEXITED(status)) {
    return "exited with " + std::to_string(WEXITSTATUS(status));
  }
  if (WIFSIGNALED(status)) {
    return "ended by signal " + std::to_string(WTERMSIG(status));
  }
  return WIFSTOPPED(status) ? "stopped by signal " + std::to_string(WSTOPSIG(status)) : "?";
}

// In the child: a write of a file beyond limit bytes stops the process
// (SIGSTOP) instead of failing, so that the parent finds it in the middle of
// its write, with limit bytes written.
void StopInTheWriteAt(rlim_t limit) {
  // raise may be called from a signal handler. The plus sign turns the lambda without captures
  // into the plain function pointer that signal expects.
  signal(
      SIGXFSZ, +[](int) { raise(SIGSTOP); });
  // Soft and hard limit are set alike. A write that starts below the limit is cut short there, and
  // the next one, which starts at the limit, brings the signal.
  const rlimit r{limit, limit};
  setrlimit(RLIMIT_FSIZE, &r);
}

struct StopRow {
  const char* name;
  bool replacing;  // an older page.pdf is there
  std::vector<Refused> refused;
  int stop;               // sent while the write is stopped
  bool namedWhileWrites;  // the named way shows its temporary file meanwhile
};

void PrintTo(const StopRow& row, std::ostream* os) {
  *os << row.name;
}

class PdfStop : public PdfFile, public ::testing::WithParamInterface<StopRow> {};

// Stopped in the middle of writing the page and then killed or told to
// stop: no name in the directory ever holds a part of the page (but for the
// named way, which a stop signal then removes), and nothing is left.
TEST_P(PdfStop, AKillInTheWriteLeavesThePathAsItWas) {
  const StopRow& row = GetParam();
  const fs::path page = dir_ / "page.pdf";
  if (row.replacing) {
    std::ofstream(page) << "old";
  }
  const std::vector<std::string> before = Sorted(Entries());
  // The page is 65536 bytes and the limit 4096, so the child is certain to stop in the middle of
  // it. The refusals come first, as they may be unavailable here and end the child; the limit is
  // set last.
  const Child child = StartPdfRun(page.string(), std::string(1 << 16, 'p'), [&row] {
    if (std::string why = testing::RefuseCalls(row.refused); !why.empty()) {
      return why;
    }
    InstallStopHandlers();
    StopInTheWriteAt(4096);
    return std::string();
  });
  ASSERT_GT(child.pid, 0);
  int status = child.Wait();
  // A child that lacked a prerequisite has exited instead of stopping, so it is already reaped and
  // its text can be read at once.
  if (WIFEXITED(status) && WEXITSTATUS(status) == kMissing) {
    SKIP_OR_FAIL_IN_CI(child.Said());
  }
  // The child is halted at this point, so the directory cannot change while it is listed. This is
  // the moment at which a partly written file with a name would be seen.
  const std::vector<std::string> whileWriting = Sorted(Entries());
  // The order matters. A signal other than SIGKILL stays pending while the process is stopped and
  // is delivered as it continues. With SIGCONT first, the child could run on into its own handling
  // of the failed write before the stop signal arrived.
  kill(child.pid, row.stop);
  kill(child.pid, SIGCONT);
  // The status is kept and checked later, after the child has been waited for again. An assertion
  // placed here would leave the test with a stopped child and an open pipe.
  const int stoppedStatus = status;
  status = child.Wait();
  const std::string said = child.Said();
  ASSERT_TRUE(WIFSTOPPED(stoppedStatus) && WSTOPSIG(stoppedStatus) == SIGSTOP)
      << "not stopped in the write: " << HowItEnded(stoppedStatus) << " " << said;
  // The child has to end by the signal itself and not by an exit status. A handler that removes
  // the temporary file must therefore still let the signal end the process, so that a calling
  // shell sees why it ended.
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == row.stop) << HowItEnded(status);

  std::vector<std::string> added;
  // Gives the names that are there during the write but were not before. Both lists have been
  // sorted, as this algorithm needs.
  std::set_difference(whileWriting.begin(), whileWriting.end(), before.begin(), before.end(),
                      std::back_inserter(added));
  if (row.namedWhileWrites) {
    ASSERT_EQ(added.size(), 1u);
    // The temporary name is a dot, the file's name, a dot and six letters or digits, such as
    // .page.pdf.a1B2c3. It lies in the same directory as the page, and the leading dot hides it
    // from an ordinary listing.
    EXPECT_TRUE(std::regex_match(added[0], std::regex(R"(\.page\.pdf\.[A-Za-z0-9]{6})")))
        << added[0];
  } else {
    EXPECT_EQ(added, std::vector<std::string>{}) << "a named file holds a part of the page";
  }
  EXPECT_EQ(Sorted(Entries()), before);
  if (row.replacing) {
    EXPECT_EQ(Read(page), "old");
  }
}

// SIGKILL is paired with the unnamed way alone, because no handler can run for it and the system
// itself drops a file without a name. The rows with unnamed files refused use SIGTERM and SIGINT,
// where the installed handlers can remove the named file.
INSTANTIATE_TEST_SUITE_P(
    Ways, PdfStop,
    ::testing::Values(
        StopRow{"new_file_SIGKILL", false, {}, SIGKILL, false},
        StopRow{"replacing_SIGKILL", true, {}, SIGKILL, false},
        StopRow{"replacing_SIGTERM", true, {}, SIGTERM, false},
        StopRow{
            "no_unnamed_files_new_file_SIGTERM", false, {Refused::kUnnamedFiles}, SIGTERM, true},
        StopRow{
            "no_unnamed_files_replacing_SIGTERM", true, {Refused::kUnnamedFiles}, SIGTERM, true},
        StopRow{"no_unnamed_files_replacing_SIGINT", true, {Refused::kUnnamedFiles}, SIGINT, true}),
    [](const ::testing::TestParamInfo<StopRow>& info) { return std::string(info.param.name); });

// refused chooses the way the tool has to take: nothing refused means the unnamed file, and the
// other values force it onto a fallback or make the last step fail.
struct WayRow {
  const char* name;
  bool replacing;  // an older page.pdf of mode 0600 is there
  std::vector<Refused> refused;
  int status;
  const char* said;  // what follows "cannot write PATH: " on failure
};

void PrintTo(const WayRow& row, std::ostream* os) {
  *os << row.name;
}

class PdfWay : public PdfFile, public ::testing::WithParamInterface<WayRow> {};

// The unnamed file, the named fallback where the directory has no unnamed
// files or one cannot be named, and a failing rename in either: the page
// whole with the old mode, or the old file untouched, and no other name.
TEST_P(PdfWay, EveryWayGivesTheWholePageOrNothing) {
  const WayRow& row = GetParam();
  const fs::path page = dir_ / "page.pdf";
  if (row.replacing) {
    std::ofstream(page) << "old";
    chmod(page.c_str(), 0600);
  }
  // The page is larger than 64 KB so that a loss of its later part would show in the comparison.
  const std::string bytes = "%PDF-" + std::string(1 << 16, 'p');
  const Child child = StartPdfRun(page.string(), bytes, [&row] {
    // Set in the child, so the umask of the test program needs no restoring. The new file's mode
    // is then 0666 less 022, which is 0644.
    umask(022);
    return testing::RefuseCalls(row.refused);
  });
  ASSERT_GT(child.pid, 0);
  const int status = child.Wait();
  const std::string said = child.Said();
  if (WIFEXITED(status) && WEXITSTATUS(status) == kMissing) {
    SKIP_OR_FAIL_IN_CI(said);
  }
  ASSERT_TRUE(WIFEXITED(status)) << HowItEnded(status);
  EXPECT_EQ(WEXITSTATUS(status), row.status) << said;
  // page.pdf has to be there if it was there before or if the run succeeded. A failed run for a
  // new file must leave the directory empty.
  const bool there = row.replacing || row.status == 0;
  EXPECT_EQ(Entries(), there ? std::vector<std::string>{"page.pdf"} : std::vector<std::string>{});
  if (row.status == 0) {
    EXPECT_EQ(said, "");
    EXPECT_EQ(Read(page), bytes);
  } else {
    EXPECT_EQ(said, "minasera-table: cannot write " + page.string() + ": " + row.said + "\n");
    if (row.replacing) {
      EXPECT_EQ(Read(page), "old");
    }
  }
  // Checked after failures as well: an old file has to keep 0600 whether it was replaced or left
  // alone, while a new one gets 0644.
  struct stat st {};
  if (there && lstat(page.c_str(), &st) == 0) {
    EXPECT_EQ(Octal(st.st_mode & 07777), Octal(row.replacing ? 0600 : 0644));
  }
}

// Refusing to link still gives status 0, as the tool can fall back to a named file. Refusing the
// rename cannot be made good, so those rows expect status 1, the system's text for the error and
// the old file in its place.
INSTANTIATE_TEST_SUITE_P(
    Ways, PdfWay,
    ::testing::Values(
        WayRow{"unnamed_new", false, {}, 0, ""}, WayRow{"unnamed_replacing", true, {}, 0, ""},
        WayRow{"no_unnamed_files_new", false, {Refused::kUnnamedFiles}, 0, ""},
        WayRow{"no_unnamed_files_replacing", true, {Refused::kUnnamedFiles}, 0, ""},
        WayRow{"unnamed_cannot_be_named_new", false, {Refused::kLinking}, 0, ""},
        WayRow{"unnamed_cannot_be_named_replacing", true, {Refused::kLinking}, 0, ""},
        WayRow{"rename_fails_replacing", true, {Refused::kRenaming}, 1, "Input/output error"},
        WayRow{"no_unnamed_files_rename_fails_new",
               false,
               {Refused::kUnnamedFiles, Refused::kRenaming},
               1,
               "Input/output error"},
        WayRow{"no_unnamed_files_rename_fails_replacing",
               true,
               {Refused::kUnnamedFiles, Refused::kRenaming},
               1,
               "Input/output error"}),
    [](const ::testing::TestParamInfo<WayRow>& info) { return std::string(info.param.name); });

// xfszIgnored chooses how the limit makes itself felt: ignored, the write returns an error that
// the tool can report; left at its default, the signal ends the process before it can say
// anything.
struct SizeLimitRow {
  const char* name;
  bool replacing;  // an older page.pdf of mode 0600 is there
  std::vector<Refused> refused;
  bool xfszIgnored;  // SIGXFSZ ignored, as a caller may pass it on; else its default
};

void PrintTo(const SizeLimitRow& row, std::ostream* os) {
  *os << row.name;
}

class PdfSizeLimit : public PdfFile, public ::testing::WithParamInterface<SizeLimitRow> {};

// A file size limit (ulimit -f) smaller than the page: the write fails
// part way, whether the tool is told with EFBIG (exit status 1 and a
// message) or ended by SIGXFSZ. Either way the old file is left as it was
// and no part of the page lies anywhere.
TEST_P(PdfSizeLimit, APageCutShortLeavesTheOldFile) {
  const SizeLimitRow& row = GetParam();
  const fs::path page = dir_ / "page.pdf";
  if (row.replacing) {
    std::ofstream(page) << "old";
    chmod(page.c_str(), 0600);
  }
  // The page is 5 + 65536 + 7 = 65548 bytes against a limit of 16384, so about a quarter of it can
  // be written before the limit is met.
  constexpr rlim_t kLimit = 16 * 1024;
  const std::string bytes = "%PDF-" + std::string(4 * kLimit, 'p') + "\n%%EOF\n";
  const Child child = StartPdfRun(page.string(), bytes, [&row] {
    if (std::string why = testing::RefuseCalls(row.refused); !why.empty()) {
      return why;
    }
    // The disposition is set in both cases, because a child inherits an ignored signal from
    // whoever started the test program and the rows for the default would then fail.
    signal(SIGXFSZ, row.xfszIgnored ? SIG_IGN : SIG_DFL);
    const rlimit limit{kLimit, kLimit};
    return setrlimit(RLIMIT_FSIZE, &limit) == 0 ? std::string()
                                                : std::string("setrlimit: ") + std::strerror(errno);
  });
  ASSERT_GT(child.pid, 0);
  const int status = child.Wait();
  const std::string said = child.Said();
  if (WIFEXITED(status) && WEXITSTATUS(status) == kMissing) {
    SKIP_OR_FAIL_IN_CI(said);
  }
  if (row.xfszIgnored) {
    ASSERT_TRUE(WIFEXITED(status)) << HowItEnded(status);
    EXPECT_EQ(WEXITSTATUS(status), 1) << said;
    EXPECT_EQ(said, "minasera-table: cannot write " + page.string() + ": File too large\n");
  } else {
    // The default action of SIGXFSZ ends the process, so there is no exit status and no message to
    // check. What counts is the directory, which is looked at in the same way for both outcomes.
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ) << HowItEnded(status);
  }
  EXPECT_EQ(Entries(),
            row.replacing ? std::vector<std::string>{"page.pdf"} : std::vector<std::string>{});
  if (row.replacing) {
    EXPECT_EQ(Read(page), "old");
    struct stat st {};
    ASSERT_EQ(lstat(page.c_str(), &st), 0);
    EXPECT_EQ(Octal(st.st_mode & 07777), Octal(0600));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Limits, PdfSizeLimit,
    ::testing::Values(
        SizeLimitRow{"replacing_told", true, {}, true},
        SizeLimitRow{"replacing_ended", true, {}, false},
        SizeLimitRow{"new_file_told", false, {}, true},
        SizeLimitRow{"new_file_ended", false, {}, false},
        SizeLimitRow{"no_unnamed_files_replacing_told", true, {Refused::kUnnamedFiles}, true},
        SizeLimitRow{"no_unnamed_files_new_file_told", false, {Refused::kUnnamedFiles}, true}),
    [](const ::testing::TestParamInfo<SizeLimitRow>& info) {
      return std::string(info.param.name);
    });

// Describes the old file and the user that replaces it, and what the new file should look like.
// The owner is expected to stay the same in each row, so there is no separate member for it.
struct OwnerRow {
  const char* name;
  uid_t runAs;  // the user and group the tool runs as
  uid_t owner;  // of the old file
  gid_t group;
  mode_t mode;
  gid_t keptGroup;  // of the new file
  mode_t keptMode;
};

void PrintTo(const OwnerRow& row, std::ostream* os) {
  *os << row.name;
}

class PdfOwner : public PdfFile, public ::testing::WithParamInterface<OwnerRow> {};

// The replaced file's owner and group stay where the system lets the tool
// keep them; a group it cannot keep does not get the old group's rights.
TEST_P(PdfOwner, KeepsOwnerAndGroupOrTheirRightsGo) {
  const OwnerRow& row = GetParam();
  // Giving a file to another user and becoming another user both need root. Without this check the
  // chown below would fail as an error instead of being skipped.
  if (geteuid() != 0) {
    SKIP_OR_FAIL_IN_CI("files of other users need root");
  }
  const fs::path page = dir_ / "page.pdf";
  std::ofstream(page) << "old";
  ASSERT_EQ(chown(page.c_str(), row.owner, row.group), 0);
  ASSERT_EQ(chmod(page.c_str(), row.mode), 0);
  // The directory was made by root, so it is opened to others here. Replacing a file needs the
  // right to create and rename in its directory, which user 65534 would otherwise lack.
  ASSERT_EQ(chmod(dir_.c_str(), 0777), 0);
  const Child child = StartPdfRun(page.string(), "%PDF-new\n", [&row]() -> std::string {
    // The order is fixed: supplementary groups first, then the group, then the user, since without
    // root the first two are no longer allowed. Clearing the supplementary groups matters as well,
    // because membership of group 0 would let the child give the file that group after all. For
    // user 0 nothing is changed.
    if (row.runAs != 0 &&
        (setgroups(0, nullptr) != 0 || setresgid(row.runAs, row.runAs, row.runAs) != 0 ||
         setresuid(row.runAs, row.runAs, row.runAs) != 0)) {
      return std::string("cannot become user ") + std::to_string(row.runAs);
    }
    return {};
  });
  ASSERT_GT(child.pid, 0);
  const int status = child.Wait();
  const std::string said = child.Said();
  ASSERT_TRUE(WIFEXITED(status)) << HowItEnded(status);
  // A child that could not change its user ends with kMissing and fails here with its reason. It
  // is not skipped, as root has already been established.
  ASSERT_EQ(WEXITSTATUS(status), 0) << said;
  EXPECT_EQ(Read(page), "%PDF-new\n");
  struct stat st {};
  ASSERT_EQ(lstat(page.c_str(), &st), 0);
  EXPECT_EQ(st.st_uid, row.owner);
  // The group and the mode have to be judged together. Where the group changes from 0 to 65534,
  // the 0660 of the old file must become 0600, or members of the new group could read and write
  // what was open to group 0 alone.
  EXPECT_EQ(st.st_gid, row.keptGroup);
  EXPECT_EQ(Octal(st.st_mode & 07777), Octal(row.keptMode));
}

INSTANTIATE_TEST_SUITE_P(
    Users, PdfOwner,
    ::testing::Values(
        // root replaces a file of nobody's: it stays nobody's, group and all.
        OwnerRow{"root_keeps_another_users_file", 0, 65534, 65534, 0640, 65534, 0640},
        // nobody cannot give a file group 0: the new file is in nobody's own
        // group, which gets no rights, as 0660 gave them to group 0 only.
        OwnerRow{"group_that_cannot_be_kept", 65534, 65534, 0, 0660, 65534, 0600}),
    [](const ::testing::TestParamInfo<OwnerRow>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace minasera::tools
