// A place far from Japan on its own clock: no sunrise a day late, no JST
// hour past 23, and the JST table only where every time falls inside the
// JST day.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "tests/core/tool_text.h"
#include "tools/table/table_tool.h"

namespace {

using minasera::testing::Lines;
using minasera::tools::RunTableTool;

struct ToolRun {
  int status;
  std::string out;
  std::string err;
};

ToolRun Call(const std::vector<std::string>& args) {
  std::ostringstream out, err;
  const int status = RunTableTool(args, out, err);
  return {status, out.str(), err.str()};
}

std::string Joined(const std::vector<std::string>& args) {
  std::string s;
  for (const std::string& a : args) {
    s += (s.empty() ? "" : " ") + a;
  }
  return s;
}

std::vector<std::string> Fields(const std::string& line) {
  std::vector<std::string> f;
  std::string cell;
  std::istringstream in(line);
  while (std::getline(in, cell, ',')) {
    f.push_back(cell);
  }
  if (!line.empty() && line.back() == ',') {
    f.emplace_back();
  }
  return f;
}

using Minute = std::chrono::sys_time<std::chrono::minutes>;

// "2026-05-11T14:59Z" read by the standard calendar.
Minute InstantOf(const std::string& t) {
  using namespace std::chrono;
  const year_month_day d{year{std::stoi(t.substr(0, 4))},
                         month{static_cast<unsigned>(std::stoi(t.substr(5, 2)))},
                         day{static_cast<unsigned>(std::stoi(t.substr(8, 2)))}};
  return sys_days{d} + hours{std::stoi(t.substr(11, 2))} + minutes{std::stoi(t.substr(14, 2))};
}

constexpr const char* kOutside =
    "minasera-table: the times of this place fall outside the JST day; give --zone (e.g. --zone "
    "Europe/London) or --utc\n";

// East of 135 E a sunrise before 00:00 JST was moved 24 hours on: at
// 64.73 N 177.5 E the line of 2026-05-12 read 2359,1815, UTC 05-11 had no
// sunrise and UTC 07-29 two (545 events over 2026 and 2040 there, 92 at
// McMurdo). In UTC every date of the year has one sunrise, of that date,
// about a day after the one before.
TEST(PlaceClock, EverySunriseOnItsOwnDateEastOfJapan) {
  for (const char* at : {"64.73,177.5", "-77.85,166.67", "-17.8,177.4"}) {
    for (const char* year : {"2026", "2040"}) {
      const std::vector<std::string> args = {"--utc", "--at", at, year};
      const ToolRun r = Call(args);
      ASSERT_EQ(r.status, 0) << Joined(args) << ": " << r.err;
      std::map<std::string, int> perDate;
      std::vector<Minute> sunrises;
      for (const std::string& line : Lines(r.out)) {
        const std::vector<std::string> f = Fields(line);
        ASSERT_EQ(f.size(), 3u) << line;
        if (f[1].size() == 17) {
          sunrises.push_back(InstantOf(f[1]));
          ++perDate[f[1].substr(0, 10)];
        }
      }
      ASSERT_GT(sunrises.size(), 100u) << Joined(args);
      for (const auto& [date, n] : perDate) {
        EXPECT_EQ(n, 1) << Joined(args) << ": " << n << " sunrises on UTC " << date;
      }
      for (std::size_t i = 1; i < sunrises.size(); ++i) {
        const auto gap = sunrises[i] - sunrises[i - 1];
        if (gap > std::chrono::hours(25)) {
          continue;  // a polar night between them
        }
        EXPECT_GE(gap, std::chrono::hours(23)) << Joined(args) << ": sunrise " << i;
      }
      // The sunrise the model put a day late: 2026-05-11T14:59:57Z by the
      // ephemeris.
      if (std::string(at) == "64.73,177.5" && std::string(year) == "2026") {
        EXPECT_NE(r.out.find("\n2026-05-11,2026-05-11T14:59Z,"), std::string::npos) << r.out;
      }
    }
  }
}

// West of Japan the JST hours ran past 24: --at 0,-170 --date 2026-06-21
// gave 2618,3826, London 2922. JST refuses such a place with one line;
// on its own clock every time is an HHMM of its date.
TEST(PlaceClock, NoHourPast23WestOfJapan) {
  struct Case {
    const char* at;
    const char* zone;
  };
  const Case cases[] = {
      {"0,-170", "UTC-11"},
      {"51.4775,-0.4614", "Europe/London"},
      {"40.6413,-73.7781", "America/New_York"},
      {"21.3187,-157.9224", "Pacific/Honolulu"},
      {"64.1466,-21.9426", "Atlantic/Reykjavik"},
      {"-33.9249,18.4241", "Africa/Johannesburg"},
  };
  for (const Case& c : cases) {
    for (const std::vector<std::string>& jst :
         {std::vector<std::string>{"--at", c.at, "2026"},
          std::vector<std::string>{"--at", c.at, "--date", "2026-06-21"},
          std::vector<std::string>{"--format", "table", "--at", c.at, "2026"},
          std::vector<std::string>{"--format", "json", "--at", c.at, "2026"}}) {
      const ToolRun r = Call(jst);
      EXPECT_EQ(r.status, 2) << Joined(jst);
      EXPECT_EQ(r.out, "") << Joined(jst);
      EXPECT_EQ(r.err, kOutside) << Joined(jst);
    }
    const std::vector<std::string> args = {"--zone", c.zone, "--at", c.at, "2026"};
    const ToolRun r = Call(args);
    ASSERT_EQ(r.status, 0) << Joined(args) << ": " << r.err;
    const std::vector<std::string> lines = Lines(r.out);
    ASSERT_EQ(lines.size(), 366u) << Joined(args);
    for (std::size_t i = 1; i < lines.size(); ++i) {
      const std::vector<std::string> f = Fields(lines[i]);
      ASSERT_EQ(f.size(), 3u) << lines[i];
      for (const std::string& time : {f[1], f[2]}) {
        for (std::size_t at = 0; at < time.size(); at += 5) {
          const std::string hhmm = time.substr(at, 4);
          const bool markerOrNone = hhmm.empty() || hhmm == "****" || hhmm == "----";
          EXPECT_TRUE(markerOrNone ||
                      (hhmm.size() == 4 && hhmm.substr(0, 2) <= "23" && hhmm.substr(2) <= "59"))
              << Joined(args) << ": " << lines[i];
        }
      }
    }
  }
}

// With --zone Asia/Tokyo or UTC+09:00 a station's rows and times are its
// JST ones (table_catalogue checks that the JST output itself is as before,
// for the stations and for places inside the JST day).
TEST(PlaceClock, JstWhereTheTimesFallInsideTheJstDay) {
  for (const char* zone : {"Asia/Tokyo", "UTC+09:00", "UTC+9"}) {
    for (const char* station : {"RJTT", "RJAM", "ROYN"}) {
      const std::vector<std::string> args = {"--zone", zone, station, "2040"};
      const ToolRun r = Call(args);
      ASSERT_EQ(r.status, 0) << Joined(args) << ": " << r.err;
      EXPECT_EQ(r.out, Call({station, "2040"}).out) << Joined(args);
    }
  }
}

// The rejections of --zone, each one line and status 2.
TEST(PlaceClock, RefusesWhatIsNoClock) {
  struct Case {
    std::vector<std::string> args;
    const char* why;
  };
  const Case cases[] = {
      {{"--zone", "Europe/Londn", "RJTT", "2026"}, "unknown time zone: Europe/Londn (an IANA name"},
      {{"--zone", "europe/london", "RJTT", "2026"}, "did you mean Europe/London?"},
      {{"--zone", "/usr/share/zoneinfo/Asia/Tokyo", "RJTT", "2026"}, "unknown time zone"},
      {{"--zone", "../zoneinfo/Asia/Tokyo", "RJTT", "2026"}, "unknown time zone"},
      {{"--zone", "localtime", "RJTT", "2026"}, "unknown time zone"},
      {{"--zone", "", "RJTT", "2026"}, "unknown time zone"},
      {{"--zone", "UTC+15", "RJTT", "2026"}, "from UTC-12:00 to UTC+14:00"},
      {{"--zone", "UTC-12:30", "RJTT", "2026"}, "from UTC-12:00 to UTC+14:00"},
      {{"--zone", "UTC+5:60", "RJTT", "2026"}, "unknown time zone"},
      {{"--zone", "Asia/Tokyo", "--utc", "RJTT", "2026"}, "cannot be combined"},
      {{"--zone", "Asia/Tokyo", "--all", "2026"}, "--zone is for one place"},
      {{"--zone", "Asia/Tokyo", "--zone", "UTC", "RJTT", "2026"}, "given more than once"},
      {{"--list", "--zone", "UTC"}, "--list takes no other arguments"},
      {{"RJTT", "2026", "--zone"}, "--zone needs a value"},
  };
  for (const Case& c : cases) {
    const ToolRun r = Call(c.args);
    EXPECT_EQ(r.status, 2) << Joined(c.args);
    EXPECT_EQ(r.out, "") << Joined(c.args);
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << Joined(c.args) << ": " << r.err;
    EXPECT_NE(r.err.find(c.why), std::string::npos) << Joined(c.args) << " said: " << r.err;
  }
}

// A DST switch day shows each time on the clock of its moment, and JSON
// gives each time's offset: London's clocks go forward on 2026-03-29 at
// 01:00 UTC, before sunrise.
TEST(PlaceClock, EachTimeOnTheClockOfItsMoment) {
  const ToolRun r = Call({"--format", "json", "--zone", "Europe/London", "--at", "51.4775,-0.4614",
                          "--date", "2026-03-28"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("\"time_scale\": \"Europe/London\""), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("\"sunrise_offset\": \"+00:00\""), std::string::npos) << r.out;
  const ToolRun after = Call({"--format", "json", "--zone", "Europe/London", "--at",
                              "51.4775,-0.4614", "--date", "2026-03-29"});
  EXPECT_NE(after.out.find("\"sunrise_offset\": \"+01:00\""), std::string::npos) << after.out;
  EXPECT_NE(after.out.find("\"sunset_offset\": \"+01:00\""), std::string::npos) << after.out;
  // The same instants one hour later on the clock from the 29th on.
  const std::vector<std::string> utc =
      Lines(Call({"--utc", "--at", "51.4775,-0.4614", "--date", "2026-03-29"}).out);
  const std::vector<std::string> zone = Lines(
      Call({"--zone", "Europe/London", "--at", "51.4775,-0.4614", "--date", "2026-03-29"}).out);
  ASSERT_EQ(utc.size(), 2u);
  ASSERT_EQ(zone.size(), 2u);
  const std::vector<std::string> u = Fields(utc[1]);
  const std::vector<std::string> z = Fields(zone[1]);
  EXPECT_EQ(z[1],
            std::to_string(std::stoi(u[1].substr(11, 2)) + 1 + 100).substr(1) + u[1].substr(14, 2))
      << utc[1] << " / " << zone[1];
}

}  // namespace
