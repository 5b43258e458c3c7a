// minasera-table for rules that ask for other times than the station
// table's: the observatory's horizon, twilight, the byte order mark, and the
// printed page of a place or in UTC. How close the new times come to the sun
// is measured against an ephemeris by tools/ephem/compare.py (ctest
// ephem_*); JSON is read back by tests/core/table_json_test.py.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "stations/catalogue.h"
#include "tests/core/tool_text.h"
#include "tools/table/page_request.h"
#include "tools/table/table_tool.h"

namespace minasera::tools {
namespace {

struct ToolRun {
  int status;
  std::string out, err;
};

ToolRun Call(const std::vector<std::string>& args, const PagePdfMaker& pdf = {}) {
  std::ostringstream out, err;
  const int status = RunTableTool(args, out, err, pdf);
  return {status, out.str(), err.str()};
}

std::string Joined(const std::vector<std::string>& args) {
  std::string call;
  for (const std::string& a : args) {
    call += "[" + a + "]";
  }
  return call;
}

using minasera::testing::Lines;

std::vector<std::string> Fields(const std::string& line) {
  std::vector<std::string> fields;
  std::istringstream in(line);
  for (std::string f; std::getline(in, f, ',');) {
    fields.push_back(f);
  }
  return fields;
}

// "0650" as minutes after midnight.
using minasera::testing::Minutes;

using minasera::testing::UtcOf;

// A station with an indicator, one without, and a heliport.
const char* const kThreeStations[] = {"東京(羽田)", "阿見", "館山(H)"};

TEST(Horizon, StationIsTheDefaultByteForByte) {
  const std::vector<std::vector<std::string>> forms = {
      {"RJTT", "2013"},
      {"--format", "table", "阿見", "2016"},
      {"--utc", "--format", "table", "館山(H)", "2014"},
      {"--utc", "--at", "35.5533,139.7811", "2013"},
      {"RJTT", "--date", "2013-06-21"},
      {"--all", "2016"},
      {"--format", "json", "RJTT", "2013"},
  };
  for (const std::vector<std::string>& form : forms) {
    std::vector<std::string> station = {"--horizon", "station"};
    station.insert(station.end(), form.begin(), form.end());
    const ToolRun plain = Call(form);
    const ToolRun explicitly = Call(station);
    ASSERT_EQ(plain.status, 0) << Joined(form) << plain.err;
    EXPECT_EQ(explicitly.status, 0) << Joined(station) << explicitly.err;
    EXPECT_EQ(explicitly.out, plain.out) << Joined(station);
  }
  EXPECT_EQ(Call({"--horizon=station", "RJTT", "2013"}).out, Call({"RJTT", "2013"}).out);
}

// The observatory's depression (50') is 4' less deep than the station
// table's: the sun's centre reaches it later in the morning and earlier in
// the evening, by a fraction of a minute, so each time stays or moves by one
// minute in that direction.
TEST(Horizon, ObservatoryTakesSunriseLaterAndSunsetEarlierByAMinuteAtMost) {
  for (const char* station : kThreeStations) {
    const std::vector<std::string> table = Lines(Call({station, "2026"}).out);
    const ToolRun r = Call({"--horizon", "observatory", station, "2026"});
    ASSERT_EQ(r.status, 0) << r.err;
    const std::vector<std::string> observatory = Lines(r.out);
    ASSERT_EQ(observatory.size(), table.size());
    EXPECT_EQ(observatory[0], "date,sunrise,sunset");
    int moved = 0;
    for (std::size_t i = 1; i < table.size(); ++i) {
      const std::vector<std::string> t = Fields(table[i]);
      const std::vector<std::string> o = Fields(observatory[i]);
      ASSERT_EQ(o.size(), 3u) << observatory[i];
      EXPECT_EQ(o[0], t[0]);
      const int rise = Minutes(o[1]) - Minutes(t[1]);
      const int set = Minutes(t[2]) - Minutes(o[2]);
      EXPECT_TRUE(rise == 0 || rise == 1) << station << " " << observatory[i] << " " << table[i];
      EXPECT_TRUE(set == 0 || set == 1) << station << " " << observatory[i] << " " << table[i];
      moved += rise + set;
    }
    EXPECT_GT(moved, 0) << station << ": the observatory's horizon changed no time";
  }
}

struct TwilightRow {
  const char* name;
  const char* deeper;  // the next deeper twilight, or nullptr
};

class TwilightColumns : public ::testing::TestWithParam<TwilightRow> {};

// dawn and dusk stand around the day in the order of the header; the day's
// own times are those without --twilight; a deeper twilight begins earlier
// and ends later.
TEST_P(TwilightColumns, StandAroundTheDayInTheirOrder) {
  const TwilightRow& row = GetParam();
  for (const char* station : kThreeStations) {
    const std::vector<std::string> day = Lines(Call({station, "2016"}).out);
    const ToolRun r = Call({"--twilight", row.name, station, "2016"});
    ASSERT_EQ(r.status, 0) << r.err;
    const std::vector<std::string> lines = Lines(r.out);
    ASSERT_EQ(lines.size(), 367u);
    EXPECT_EQ(lines[0], "date,dawn,sunrise,sunset,dusk");
    std::vector<std::string> deeper;
    if (row.deeper != nullptr) {
      deeper = Lines(Call({"--twilight", row.deeper, station, "2016"}).out);
      ASSERT_EQ(deeper.size(), lines.size());
    }
    for (std::size_t i = 1; i < lines.size(); ++i) {
      const std::vector<std::string> f = Fields(lines[i]);
      const std::vector<std::string> d = Fields(day[i]);
      ASSERT_EQ(f.size(), 5u) << lines[i];
      EXPECT_EQ(f[0] + "," + f[2] + "," + f[3], day[i]);
      EXPECT_LT(Minutes(f[1]), Minutes(f[2])) << station << " " << lines[i];
      EXPECT_LT(Minutes(f[3]), Minutes(f[4])) << station << " " << lines[i];
      if (!deeper.empty()) {
        const std::vector<std::string> g = Fields(deeper[i]);
        EXPECT_LT(Minutes(g[1]), Minutes(f[1])) << station << " " << deeper[i] << " " << lines[i];
        EXPECT_GT(Minutes(g[4]), Minutes(f[4])) << station << " " << deeper[i] << " " << lines[i];
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Depths, TwilightColumns,
                         ::testing::Values(TwilightRow{"civil", "nautical"},
                                           TwilightRow{"nautical", "astronomical"},
                                           TwilightRow{"astronomical", nullptr}),
                         [](const ::testing::TestParamInfo<TwilightRow>& info) {
                           return std::string(info.param.name);
                         });

TEST(Twilight, WorksWithUtcAtDateAndAll) {
  const std::vector<std::string> jst = Lines(Call({"--twilight", "nautical", "RJTT", "2016"}).out);
  // --utc: every one of the four times as its UTC instant.
  const std::vector<std::string> utc =
      Lines(Call({"--utc", "--twilight", "nautical", "RJTT", "2016"}).out);
  ASSERT_EQ(utc.size(), jst.size());
  EXPECT_EQ(utc[0], "date,dawn,sunrise,sunset,dusk");
  for (std::size_t i = 1; i < jst.size(); ++i) {
    const std::vector<std::string> f = Fields(jst[i]);
    EXPECT_EQ(utc[i], f[0] + "," + UtcOf(f[0], f[1]) + "," + UtcOf(f[0], f[2]) + "," +
                          UtcOf(f[0], f[3]) + "," + UtcOf(f[0], f[4]));
  }
  // --at in the station data's form is the station.
  EXPECT_EQ(Call({"--twilight", "nautical", "--at", "35 33 12 N,139 46 52 E", "2016"}).out,
            Call({"--twilight", "nautical", "RJTT", "2016"}).out);
  // --date is that day's line of the year.
  EXPECT_EQ(Call({"--twilight", "nautical", "RJTT", "--date", "2016-02-29"}).out,
            jst[0] + "\n" + jst[60] + "\n");
  ASSERT_EQ(jst[60].substr(0, 10), "2016-02-29");
  // --all is the single runs put together, with their station and indicator.
  std::string expected = "station,indicator,date,dawn,sunrise,sunset,dusk\n";
  std::string oneDay = expected;
  for (const stations::StationRecord& r : stations::StationCatalogue()) {
    const std::string prefix = std::string(r.Name) + "," + std::string(r.Indicator) + ",";
    const std::vector<std::string> single =
        Lines(Call({"--utc", "--twilight", "civil", std::string(r.Name), "2016"}).out);
    for (std::size_t i = 1; i < single.size(); ++i) {
      expected += prefix + single[i] + "\n";
    }
    oneDay += prefix + single[201] + "\n";  // day 201 of 2016, 19 July
  }
  EXPECT_EQ(Call({"--all", "--utc", "--twilight", "civil", "2016"}).out, expected);
  EXPECT_EQ(Call({"--all", "--utc", "--twilight", "civil", "--date", "2016-07-19"}).out, oneDay);
}

// Where the sun never gets as low as the twilight's depression it lasts the
// night through: "****"; where it never rises that high: "----". At 62 N
// on 21 June the sun's centre sinks to 4.6 degrees below the horizon, at
// 55 N to 11.6; at 80 N on 22 December it rises to 13.4 below, at 62 S on
// 22 December it sinks to 4.6 below. Sunrise and sunset stay as they are.
TEST(Twilight, PolarDaysGiveTheTablesMarkers) {
  struct Case {
    std::vector<std::string> args;  // the place and the date, after --twilight T
    const char* twilight;
    const char* marker;  // for dawn and dusk
  };
  const Case cases[] = {
      {{"--utc", "--at", "62,15", "--date", "2026-06-21"}, "civil", "****"},
      {{"--zone", "Europe/Stockholm", "--at", "55,15", "--date", "2026-06-21"}, "nautical", "****"},
      {{"--zone", "UTC+01:00", "--at", "80,15", "--date", "2026-12-22"}, "civil", "----"},
      {{"--utc", "--at", "80 00 00 N,15 00 00 E", "--date", "2026-12-22"}, "nautical", "----"},
      {{"--utc", "--at", "-62,15", "--date", "2026-12-22"}, "astronomical", "****"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args = {"--twilight", c.twilight};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const ToolRun r = Call(args);
    ASSERT_EQ(r.status, 0) << Joined(args) << r.err;
    const std::vector<std::string> lines = Lines(r.out);
    ASSERT_EQ(lines.size(), 2u) << r.out;
    const std::vector<std::string> day = Fields(Lines(Call(c.args).out)[1]);
    EXPECT_EQ(lines[1], day[0] + "," + c.marker + "," + day[1] + "," + day[2] + "," + c.marker)
        << Joined(args);
  }
}

// The byte order mark of UTF-8 is the three bytes EF BB BF (Unicode, 23.8).
TEST(Bom, PrecedesTheSameCsv) {
  const std::vector<std::vector<std::string>> forms = {
      {"RJTT", "2013"},
      {"--format", "csv", "阿見", "2016"},
      {"--all", "--date", "2013-06-21"},
      {"--utc", "--twilight", "civil", "--horizon", "observatory", "館山(H)", "2014"},
      {"--at", "35.5533,139.7811", "--date", "2013-01-01"},
  };
  for (const std::vector<std::string>& form : forms) {
    std::vector<std::string> bom = form;
    bom.insert(bom.begin(), "--bom");
    const ToolRun plain = Call(form);
    const ToolRun marked = Call(bom);
    ASSERT_EQ(plain.status, 0) << Joined(form) << plain.err;
    EXPECT_EQ(marked.status, 0) << Joined(bom) << marked.err;
    EXPECT_EQ(marked.out, "\xEF\xBB\xBF" + plain.out) << Joined(bom);
    EXPECT_NE(plain.out.substr(0, 3), "\xEF\xBB\xBF") << "off by default";
  }
}

TEST(RulesArguments, BadCombinationsAreStatusTwoAndSayWhy) {
  const PagePdfMaker never = [](const PageRequest&, std::string*, std::string*) -> bool {
    ADD_FAILURE() << "the page was made for a rejected command line";
    return false;
  };
  const std::vector<std::pair<std::vector<std::string>, std::string>> bad = {
      // --horizon
      {{"--horizon"}, "--horizon needs a value"},
      {{"--horizon", "sea", "RJTT", "2013"}, "unknown horizon: sea (station or observatory)"},
      {{"--horizon", "Observatory", "RJTT", "2013"}, "unknown horizon"},
      {{"--horizon=", "RJTT", "2013"}, "unknown horizon"},
      {{"--horizon", "station", "--horizon=station", "RJTT", "2013"}, "given more than once"},
      {{"--horizon", "observatory", "--format", "table", "RJTT", "2013"},
       "--format table shows the station table's horizon"},
      {{"--pdf", "x.pdf", "--horizon", "observatory", "RJTT", "2013"},
       "--pdf shows the station table's horizon"},
      {{"--list", "--horizon", "station"}, "--list takes no other arguments"},
      {{"--horizon", "observatory", "RJTT"}, "missing YEAR"},
      // --twilight
      {{"--twilight"}, "--twilight needs a value"},
      {{"--twilight", "golden", "RJTT", "2013"},
       "unknown twilight: golden (civil, nautical or astronomical)"},
      {{"--twilight", "civil", "--twilight", "nautical", "RJTT", "2013"}, "given more than once"},
      {{"--twilight", "civil", "--format", "table", "--at", "35,139", "2013"},
       "--format table shows sunrise and sunset only"},
      {{"--pdf", "x.pdf", "--twilight", "civil", "RJTT", "2013"},
       "--pdf shows sunrise and sunset only"},
      {{"--list", "--twilight", "civil"}, "--list takes no other arguments"},
      {{"--twilight", "civil", "--at", "35,139", "--all", "2013"}, "cannot be combined"},
      // --format json
      {{"--format", "json", "--all", "2013"}, "--format json shows one place"},
      {{"--format", "json", "--all", "--date", "2013-01-01"}, "--format json shows one place"},
      {{"--format", "yaml", "RJTT", "2013"}, "(csv, table or json)"},
      {{"--format", "json", "--format", "json", "RJTT", "2013"}, "given more than once"},
      {{"--pdf", "x.pdf", "--format", "json", "RJTT", "2013"}, "cannot be combined with --format"},
      {{"--format", "json", "RJTT", "2013", "--date", "2013-01-01"}, "--date takes the place"},
      // --bom
      {{"--bom", "--bom", "RJTT", "2013"}, "--bom given more than once"},
      {{"--bom=yes", "RJTT", "2013"}, "unknown option"},
      {{"--bom", "--format", "json", "RJTT", "2013"}, "JSON is written without a byte order mark"},
      {{"--bom", "--format", "table", "RJTT", "2013"}, "--bom is for CSV"},
      {{"--pdf", "x.pdf", "--bom", "RJTT", "2013"}, "cannot be combined with --bom"},
      {{"--list", "--bom"}, "--list takes no other arguments"},
      // --pdf of a place, in UTC
      {{"--pdf", "x.pdf", "--at", "35,139", "RJTT", "2013"}, "--at takes the place of STATION"},
      {{"--pdf", "x.pdf", "--at", "35,139"}, "missing YEAR"},
      {{"--pdf", "x.pdf", "--at", "35;139", "2013"}, "--at needs LAT,LON"},
      {{"--pdf", "x.pdf", "--at", "35,139", "--all", "2013"}, "cannot be combined"},
      {{"--pdf", "x.pdf", "--utc", "--all", "2013"}, "cannot be combined with --all"},
      {{"--pdf", "x.pdf", "--at", "35,139", "--date", "2013-01-01"},
       "cannot be combined with --date"},
      {{"--pdf", "x.pdf", "--utc", "--at", "35,139", "2100"}, "1901 to 2099"},
      {{"--pdf", "", "--at", "35,139", "2013"}, "--pdf needs a file name"},
  };
  for (const auto& [args, why] : bad) {
    const ToolRun r = Call(args, never);
    EXPECT_EQ(r.status, 2) << Joined(args) << " " << r.err;
    EXPECT_EQ(r.out, "") << Joined(args);
    ASSERT_FALSE(r.err.empty()) << Joined(args);
    EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << Joined(args) << " " << r.err;
    EXPECT_EQ(r.err.rfind("minasera-table: ", 0), 0u) << Joined(args) << " " << r.err;
    EXPECT_NE(r.err.find(why), std::string::npos) << Joined(args) << " said: " << r.err;
  }
}

// What --pdf hands the page maker: the station by its catalogue name, or the
// place as given, the year and the time scale.
TEST(PdfRequest, CarriesThePlaceAndTheTimeScale) {
  const std::vector<std::pair<std::vector<std::string>, PageRequest>> cases = {
      {{"--pdf", "-", "RJTT", "2013"}, {"東京(羽田)", "", 2013, false, ""}},
      {{"--pdf", "-", "--utc", "RJTT", "2013"}, {"東京(羽田)", "", 2013, true, ""}},
      {{"--utc", "--pdf=-", "阿見", "2016"}, {"阿見", "", 2016, true, ""}},
      {{"--pdf", "-", "--at", "35 37 48 N,139 46 30 E", "2026"},
       {"", "35 37 48 N,139 46 30 E", 2026, false, ""}},
      {{"--pdf", "-", "--utc", "--at=35.5533,139.7811", "2026"},
       {"", "35.5533,139.7811", 2026, true, ""}},
      {{"--horizon", "station", "--pdf", "-", "館山(H)", "2014"}, {"館山(H)", "", 2014, false, ""}},
      {{"--pdf", "-", "--zone", "Europe/London", "--at", "51.4775,-0.4614", "2026"},
       {"", "51.4775,-0.4614", 2026, false, "Europe/London"}},
      {{"--zone=UTC+5:30", "--pdf", "-", "RJTT", "2026"},
       {"東京(羽田)", "", 2026, false, "UTC+05:30"}},
  };
  for (const auto& [args, want] : cases) {
    PageRequest got;
    int calls = 0;
    const PagePdfMaker maker = [&](const PageRequest& r, std::string* pdf, std::string*) {
      got = r;
      ++calls;
      *pdf = "%PDF-fake\n%%EOF\n";
      return true;
    };
    const ToolRun r = Call(args, maker);
    EXPECT_EQ(r.status, 0) << Joined(args) << " " << r.err;
    EXPECT_EQ(r.out, "%PDF-fake\n%%EOF\n") << Joined(args);
    EXPECT_EQ(calls, 1) << Joined(args);
    EXPECT_EQ(got, want) << Joined(args) << ": station " << got.station << ", at " << got.at
                         << ", year " << got.year << ", utc " << got.utc << ", zone " << got.zone;
  }
}

// The page maker takes exactly the forms minasera-table gives it, and
// nothing else.
TEST(HelperArguments, TakeTheToolsFormsOnly) {
  const std::vector<std::vector<std::string>> good = {
      {"東京(羽田)", "2013"},
      {"--utc", "阿見", "2099"},
      {"--at", "35 37 48 N,139 46 30 E", "1901"},
      {"--utc", "--at", "-35.5,-139.25", "2026"},
      {"--zone", "Europe/London", "--at", "51.4775,-0.4614", "2026"},
      {"--zone", "UTC-10:00", "阿見", "2040"},
  };
  for (const std::vector<std::string>& args : good) {
    const std::optional<PageRequest> request = ReadHelperArguments(args);
    ASSERT_TRUE(request.has_value()) << Joined(args);
    EXPECT_EQ(HelperArguments(*request), args) << Joined(args);
  }
  const std::vector<std::vector<std::string>> bad = {
      {},
      {"東京(羽田)"},
      {"RJTT", "2013"},  // an indicator: the tool hands on the name
      {"東京(羽田)", "2013", "extra"},
      {"東京(羽田)", "1900"},
      {"東京(羽田)", "2100"},
      {"東京(羽田)", "213"},
      {"東京(羽田)", "02013"},
      {"東京(羽田)", "+201"},
      {"東京(羽田)", "2o13"},
      {"--at", "91,0", "2013"},
      {"--at", "35,139"},
      {"--at"},
      {"--at", "35,139", "2013", "2014"},
      {"東京(羽田)", "--utc", "2013"},
      {"--at", "35,139", "--utc", "2013"},
      {"--utc", "--utc", "東京(羽田)", "2013"},
      {"--UTC", "東京(羽田)", "2013"},
      {"--at=35,139", "2013"},
      {"--pdf", "東京(羽田)", "2013"},
      {"---", "2013"},
      {"--zone", "Europe/Londn", "東京(羽田)", "2013"},
      {"--zone", "", "東京(羽田)", "2013"},
      {"--zone", "UTC+15", "東京(羽田)", "2013"},
      {"--zone"},
      {"--utc", "--zone", "UTC", "東京(羽田)", "2013"},
      {"--zone", "UTC", "--utc", "東京(羽田)", "2013"},
  };
  for (const std::vector<std::string>& args : bad) {
    EXPECT_FALSE(ReadHelperArguments(args).has_value()) << Joined(args);
  }
}

}  // namespace
}  // namespace minasera::tools
