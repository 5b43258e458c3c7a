// minasera-table with --ephemeris precise and --seconds: the forms, the
// rounding, the markers and the refusals. How close the precise times come
// to other ephemerides is measured by tools/ephem/precise_compare.py (ctest
// ephem_precise_*), and the library itself by tests/ephemeris.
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

ToolRun Call(const std::vector<std::string>& args) {
  std::ostringstream out, err;
  const PagePdfMaker never = [](const PageRequest&, std::string*, std::string*) -> bool {
    ADD_FAILURE() << "a page was asked for";
    return false;
  };
  const int status = RunTableTool(args, out, err, never);
  return {status, out.str(), err.str()};
}

std::string Joined(const std::vector<std::string>& args) {
  std::string call;
  for (const std::string& a : args) {
    call += "[" + a + "]";
  }
  return call;
}

std::vector<std::string> With(std::vector<std::string> front, const std::vector<std::string>& b) {
  front.insert(front.end(), b.begin(), b.end());
  return front;
}

using minasera::testing::Lines;
using minasera::testing::Minutes;

std::vector<std::string> Fields(const std::string& line) {
  std::vector<std::string> fields;
  std::istringstream in(line + ",");
  for (std::string f; std::getline(in, f, ',');) {
    fields.push_back(f);
  }
  return fields;
}

std::vector<std::string> Words(const std::string& cell) {
  std::vector<std::string> words;
  std::istringstream in(cell);
  for (std::string w; in >> w;) {
    words.push_back(w);
  }
  return words;
}

bool IsMarker(const std::string& cell) {
  return cell == "****" || cell == "----";
}

// "08:05:12" as seconds of the day; -1 where it is not of that form.
int SecondsOf(const std::string& t) {
  int h = 0, m = 0, s = 0;
  char tail = 0;
  if (t.size() != 8 || t[2] != ':' || t[5] != ':' ||
      std::sscanf(t.c_str(), "%2d:%2d:%2d%c", &h, &m, &s, &tail) != 3 || m > 59 || s > 59) {
    return -1;
  }
  return (h * 60 + m) * 60 + s;
}

const std::vector<std::vector<std::string>> kDefaultForms = {
    {"RJTT", "2013"},
    {"--format", "table", "阿見", "2016"},
    {"--utc", "--format", "table", "館山(H)", "2014"},
    {"--utc", "--at", "35.5533,139.7811", "2013"},
    {"RJTT", "--date", "2013-06-21"},
    {"--all", "--date", "2016-02-29"},
    {"--format", "json", "--twilight", "civil", "RJTT", "2013"},
    {"--horizon", "observatory", "--zone", "Europe/London", "--at", "51.47,-0.45", "2026"},
};

TEST(Ephemeris, ModelIsTheDefaultByteForByte) {
  for (const std::vector<std::string>& form : kDefaultForms) {
    const ToolRun plain = Call(form);
    ASSERT_EQ(plain.status, 0) << Joined(form) << plain.err;
    for (const char* spelling : {"--ephemeris=model", "--ephemeris"}) {
      std::vector<std::string> model = {spelling};
      if (std::string(spelling) == "--ephemeris") {
        model.push_back("model");
      }
      const ToolRun explicitly = Call(With(model, form));
      EXPECT_EQ(explicitly.status, 0) << Joined(With(model, form)) << explicitly.err;
      EXPECT_EQ(explicitly.out, plain.out) << Joined(With(model, form));
    }
  }
}

struct Form {
  const char* name;
  std::vector<std::string> args;
};

void PrintTo(const Form& f, std::ostream* os) {
  *os << f.name;
}

class SecondsOfAForm : public ::testing::TestWithParam<Form> {};

// --seconds writes the same lines with HH:MM:SS for HHMM: the same dates,
// the markers in the same cells, and each time within half a minute of its
// minute, which is the HH:MM:SS rounded to the nearest minute, halves up.
// Both are rounded from the one instant, so only a time whose seconds came
// to :30 from below half a minute may round the other way.
TEST_P(SecondsOfAForm, RoundToTheMinutesOfTheHhmmLines) {
  for (const char* ephemeris : {"model", "precise"}) {
    const std::vector<std::string> args = With({"--ephemeris", ephemeris}, GetParam().args);
    const ToolRun minutes = Call(args);
    const ToolRun seconds = Call(With({"--seconds"}, args));
    ASSERT_EQ(minutes.status, 0) << Joined(args) << minutes.err;
    ASSERT_EQ(seconds.status, 0) << Joined(args) << seconds.err;
    const std::vector<std::string> m = Lines(minutes.out);
    const std::vector<std::string> s = Lines(seconds.out);
    ASSERT_EQ(s.size(), m.size()) << Joined(args);
    EXPECT_EQ(s[0], m[0]) << Joined(args);
    int times = 0, thirties = 0;
    for (std::size_t i = 1; i < m.size(); ++i) {
      const std::vector<std::string> mf = Fields(m[i]);
      const std::vector<std::string> sf = Fields(s[i]);
      ASSERT_EQ(sf.size(), mf.size()) << m[i] << " / " << s[i];
      EXPECT_EQ(sf[0], mf[0]) << s[i];
      for (std::size_t k = 1; k < mf.size(); ++k) {
        if (IsMarker(mf[k]) || mf[k].empty()) {
          EXPECT_EQ(sf[k], mf[k]) << Joined(args) << " " << s[i];
          continue;
        }
        // a date of a clock can hold two times of an event, blank between
        const std::vector<std::string> mt = Words(mf[k]);
        const std::vector<std::string> st = Words(sf[k]);
        ASSERT_EQ(st.size(), mt.size()) << Joined(args) << " " << m[i] << " / " << s[i];
        for (std::size_t j = 0; j < mt.size(); ++j) {
          const int t = SecondsOf(st[j]);
          ASSERT_GE(t, 0) << Joined(args) << ": not HH:MM:SS: " << s[i];
          const int rounded = (t + 30) / 60;
          const int minute = Minutes(mt[j]);
          ++times;
          if (t % 60 == 30 && minute == rounded - 1) {
            ++thirties;
            continue;
          }
          EXPECT_EQ(minute, rounded) << Joined(args) << " " << m[i] << " / " << s[i];
        }
      }
    }
    EXPECT_GT(times, 0) << Joined(args);
    EXPECT_LE(thirties, times / 100 + 2) << Joined(args);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Forms, SecondsOfAForm,
    ::testing::Values(
        Form{"station_year", {"RJTT", "2026"}},
        Form{"observatory_twilight",
             {"--horizon", "observatory", "--twilight", "astronomical", "稚内", "2040"}},
        Form{"place_one_day", {"--at", "24.3448,124.1869", "--date", "2026-12-31"}},
        Form{"zone_with_polar_markers",
             {"--zone", "Europe/Oslo", "--twilight", "civil", "--at", "78.2232,15.6267", "2026"}}));

// "2026-01-01T06:50:07Z" as seconds since 1970, and the date alone.
long long InstantSeconds(const std::string& text) {
  int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
  char z = 0;
  if (text.size() != 20 ||
      std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%c", &y, &mo, &d, &h, &mi, &s, &z) != 7 ||
      z != 'Z') {
    return -1;
  }
  using namespace std::chrono;
  const sys_days day{year{y} / month{static_cast<unsigned>(mo)} / static_cast<unsigned>(d)};
  return day.time_since_epoch().count() * 86400LL + (h * 60 + mi) * 60 + s;
}

long long JstSeconds(const std::string& date, int ofDay) {
  return InstantSeconds(date + "T00:00:00Z") - 9 * 3600 + ofDay;
}

// With --utc each time is its JST time's instant nine hours earlier, with
// its own date, to the second; the rows stay the JST dates.
TEST(Seconds, UtcInstantsAreTheJstTimesLessNineHours) {
  for (const char* ephemeris : {"model", "precise"}) {
    const std::vector<std::string> args = {"--ephemeris", ephemeris, "--seconds", "--twilight",
                                           "nautical",    "那覇",    "2026"};
    const std::vector<std::string> jst = Lines(Call(args).out);
    const std::vector<std::string> utc = Lines(Call(With({"--utc"}, args)).out);
    ASSERT_EQ(utc.size(), 366u) << ephemeris;
    ASSERT_EQ(jst.size(), utc.size()) << ephemeris;
    for (std::size_t i = 1; i < jst.size(); ++i) {
      const std::vector<std::string> j = Fields(jst[i]);
      const std::vector<std::string> u = Fields(utc[i]);
      ASSERT_EQ(u.size(), 5u) << utc[i];
      EXPECT_EQ(u[0], j[0]);
      for (std::size_t k = 1; k < 5; ++k) {
        EXPECT_EQ(InstantSeconds(u[k]), JstSeconds(j[0], SecondsOf(j[k])))
            << ephemeris << " " << jst[i] << " / " << utc[i];
      }
    }
  }
}

// The precise times of a station stay within a minute of the model's at
// every convention, and the line of a date is that date's line of the year.
TEST(Precise, StaysWithinAMinuteOfTheModelAndADateIsItsLineOfTheYear) {
  const std::vector<std::vector<std::string>> rules = {
      {"--twilight", "civil"},
      {"--horizon", "observatory", "--twilight", "nautical"},
      {"--twilight", "astronomical"},
  };
  for (const std::vector<std::string>& rule : rules) {
    const std::vector<std::string> args = With(rule, {"館山(H)", "2026"});
    const std::vector<std::string> model = Lines(Call(args).out);
    const ToolRun r = Call(With({"--ephemeris", "precise"}, args));
    ASSERT_EQ(r.status, 0) << Joined(args) << r.err;
    const std::vector<std::string> precise = Lines(r.out);
    ASSERT_EQ(precise.size(), model.size()) << Joined(args);
    int differ = 0;
    for (std::size_t i = 1; i < model.size(); ++i) {
      const std::vector<std::string> m = Fields(model[i]);
      const std::vector<std::string> p = Fields(precise[i]);
      ASSERT_EQ(p.size(), 5u) << precise[i];
      for (std::size_t k = 1; k < 5; ++k) {
        const int d = Minutes(p[k]) - Minutes(m[k]);
        EXPECT_LE(std::abs(d), 1) << Joined(args) << " " << model[i] << " / " << precise[i];
        differ += d != 0;
      }
    }
    EXPECT_GT(differ, 0) << Joined(args) << ": the precise times equal the model's";
    for (const char* date : {"2026-01-01", "2026-07-15", "2026-12-31"}) {
      const ToolRun day =
          Call(With({"--ephemeris", "precise"}, With(rule, {"館山(H)", "--date", date})));
      ASSERT_EQ(Lines(day.out).size(), 2u) << date << day.err;
      bool found = false;
      for (const std::string& l : precise) {
        found = found || l == Lines(day.out)[1];
      }
      EXPECT_TRUE(found) << date << ": " << Lines(day.out)[1];
    }
  }
}

// --all is the single runs put together, precise and with seconds.
TEST(Precise, AllEqualsTheSingleRunsPutTogether) {
  for (const std::vector<std::string>& rule :
       {std::vector<std::string>{"--ephemeris", "precise"},
        std::vector<std::string>{"--seconds", "--utc"},
        std::vector<std::string>{"--ephemeris", "precise", "--seconds", "--twilight", "civil"}}) {
    const bool twilight = rule.back() == "civil";
    std::string expected = twilight ? "station,indicator,date,dawn,sunrise,sunset,dusk\n"
                                    : "station,indicator,date,sunrise,sunset\n";
    for (const stations::StationRecord& r : stations::StationCatalogue()) {
      const std::vector<std::string> single =
          Lines(Call(With(rule, {std::string(r.Name), "--date", "2040-02-29"})).out);
      ASSERT_EQ(single.size(), 2u) << r.Name;
      expected += std::string(r.Name) + "," + std::string(r.Indicator) + "," + single[1] + "\n";
    }
    const ToolRun all = Call(With(rule, {"--all", "--date", "2040-02-29"}));
    ASSERT_EQ(all.status, 0) << Joined(rule) << all.err;
    EXPECT_EQ(all.out, expected) << Joined(rule);
  }
}

// The JSON document says which ephemeris gave the times when it is the
// precise one, and writes a time as the CSV does.
TEST(Precise, JsonNamesTheEphemerisAndWritesTheSeconds) {
  const std::string model = Call({"--format", "json", "RJTT", "--date", "2026-06-21"}).out;
  EXPECT_EQ(model.find("\"ephemeris\""), std::string::npos) << model;
  const ToolRun precise = Call(
      {"--format", "json", "--ephemeris", "precise", "--seconds", "RJTT", "--date", "2026-06-21"});
  ASSERT_EQ(precise.status, 0) << precise.err;
  const std::string csv =
      Call({"--ephemeris", "precise", "--seconds", "RJTT", "--date", "2026-06-21"}).out;
  const std::vector<std::string> f = Fields(Lines(csv)[1]);
  EXPECT_NE(precise.out.find("\"twilight\": null,\n    \"ephemeris\": \"precise\",\n"),
            std::string::npos)
      << precise.out;
  EXPECT_NE(precise.out.find("\"time_scale\": \"JST\""), std::string::npos) << precise.out;
  EXPECT_NE(precise.out.find("\"sunrise\": \"" + f[1] + "\""), std::string::npos) << precise.out;
  EXPECT_NE(precise.out.find("\"sunset\": \"" + f[2] + "\""), std::string::npos) << precise.out;
  const ToolRun utc = Call({"--format", "json", "--ephemeris", "precise", "--utc", "--seconds",
                            "RJTT", "--date", "2026-06-21"});
  EXPECT_NE(utc.out.find("\"time_scale\": \"UTC\""), std::string::npos) << utc.out;
  EXPECT_NE(utc.out.find("\"sunrise\": \"2026-06-20T19:"), std::string::npos) << utc.out;
}

// A place whose times leave the JST day is refused in JST with either
// ephemeris; with --utc its rows are UTC dates and its polar days markers.
TEST(Precise, PolarPlacesGiveMarkersOnUtcDates) {
  const std::vector<std::string> place = {"--at", "-77.85,166.67", "2026"};
  const ToolRun jst = Call(With({"--ephemeris", "precise"}, place));
  EXPECT_EQ(jst.status, 2);
  EXPECT_NE(jst.err.find("fall outside the JST day"), std::string::npos) << jst.err;
  const ToolRun r = Call(With({"--ephemeris", "precise", "--utc", "--seconds"}, place));
  ASSERT_EQ(r.status, 0) << r.err;
  const std::vector<std::string> lines = Lines(r.out);
  ASSERT_EQ(lines.size(), 366u);
  // McMurdo: the sun up all day at the December solstice, down all day at
  // the June one.
  EXPECT_EQ(lines[172], "2026-06-21,----,----");
  EXPECT_EQ(lines[355], "2026-12-21,****,****");
  int found = 0;
  for (std::size_t i = 1; i < lines.size(); ++i) {
    const std::vector<std::string> cells = Fields(lines[i]);
    ASSERT_EQ(cells.size(), 3u) << lines[i];
    for (std::size_t k = 1; k < cells.size(); ++k) {
      if (cells[k].empty() || IsMarker(cells[k])) {
        continue;
      }
      for (const std::string& instant : Words(cells[k])) {
        EXPECT_EQ(instant.substr(0, 10), cells[0]) << lines[i];
        EXPECT_GT(InstantSeconds(instant), 0) << lines[i];
        ++found;
      }
    }
  }
  EXPECT_GT(found, 100);
}

TEST(Arguments, EphemerisAndSecondsRefusalsAreOneLineStatusTwo) {
  const std::vector<std::pair<std::vector<std::string>, std::string>> bad = {
      {{"--ephemeris"}, "--ephemeris needs a value: model or precise"},
      {{"--ephemeris", "vsop", "RJTT", "2026"}, "unknown ephemeris: vsop (model or precise)"},
      {{"--ephemeris", "Precise", "RJTT", "2026"}, "unknown ephemeris"},
      {{"--ephemeris=", "RJTT", "2026"}, "unknown ephemeris"},
      {{"--ephemeris", "model", "--ephemeris=precise", "RJTT", "2026"}, "given more than once"},
      {{"--ephemeris", "precise", "--format", "table", "RJTT", "2026"},
       "--format table shows the station table's model; --ephemeris precise is for CSV"},
      {{"--pdf", "x.pdf", "--ephemeris", "precise", "RJTT", "2026"},
       "--pdf shows the station table's model"},
      {{"--list", "--ephemeris", "model"}, "--list takes no other arguments"},
      {{"--ephemeris", "precise", "RJTT"}, "missing YEAR"},
      {{"--ephemeris", "precise", "RJTT", "2100"}, "1901 to 2099"},
      {{"--ephemeris", "precise", "--at", "91,0", "2026"}, "latitude must be from -90 to 90"},
      {{"--seconds", "--seconds", "RJTT", "2026"}, "--seconds given more than once"},
      {{"--seconds=yes", "RJTT", "2026"}, "unknown option"},
      {{"--seconds", "--format", "table", "RJTT", "2026"},
       "--format table shows HHMM; --seconds is for CSV and JSON"},
      {{"--pdf", "-", "--seconds", "RJTT", "2026"}, "--pdf shows HHMM"},
      {{"--list", "--seconds"}, "--list takes no other arguments"},
      {{"--seconds", "--format", "json", "--all", "2026"}, "--format json shows one place"},
      {{"--seconds", "--ephemeris", "precise", "--zone", "Mars/Olympus", "RJTT", "2026"},
       "unknown time zone"},
  };
  for (const auto& [args, why] : bad) {
    const ToolRun r = Call(args);
    EXPECT_EQ(r.status, 2) << Joined(args) << " " << r.err;
    EXPECT_EQ(r.out, "") << Joined(args);
    ASSERT_FALSE(r.err.empty()) << Joined(args);
    EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << Joined(args) << " " << r.err;
    EXPECT_EQ(r.err.rfind("minasera-table: ", 0), 0u) << Joined(args) << " " << r.err;
    EXPECT_NE(r.err.find(why), std::string::npos) << Joined(args) << " said: " << r.err;
  }
}

}  // namespace
}  // namespace minasera::tools
