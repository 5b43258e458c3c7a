#include "solar/sunrise.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <string>
#include <utility>

#include "solar/int16.h"

namespace minasera::solar {
namespace {

// 東京(羽田), 35 33 12 N 139 46 52 E, as the singles the window hands on.
constexpr float kHanedaLat = 35.5533332824707f;
constexpr float kHanedaLon = 139.78111267089844f;
// 旭川, 43 40 15 N 142 26 51 E.
constexpr float kAsahikawaLat = 43.670833587646484f;
constexpr float kAsahikawaLon = 142.44749450683594f;

struct EventCase {
  const char* name;
  std::int16_t y, m, d;
  float lat, lon;
  const char* sunrise;
  const char* sunset;
};

void PrintTo(const EventCase& c, std::ostream* os) {
  *os << c.name;
}

class EventTimes : public testing::TestWithParam<EventCase> {};

TEST_P(EventTimes, GiveTheTabulatedMinute) {
  const EventCase& c = GetParam();
  const Coef coef = Coef::Load();
  if (c.sunrise != nullptr) {
    EXPECT_EQ(Calsunrise(coef, c.y, c.m, c.d, c.lat, c.lon), c.sunrise) << c.name << " sunrise";
  }
  if (c.sunset != nullptr) {
    EXPECT_EQ(Calsunset(coef, c.y, c.m, c.d, c.lat, c.lon), c.sunset) << c.name << " sunset";
  }
  const DayTimes both = CalsunriseSunset(coef, c.y, c.m, c.d, c.lat, c.lon);
  if (c.sunrise != nullptr) {
    EXPECT_EQ(both.sunrise, c.sunrise) << c.name << " sunrise of the pair";
  }
  if (c.sunset != nullptr) {
    EXPECT_EQ(both.sunset, c.sunset) << c.name << " sunset of the pair";
  }
}

// The pair runs both events side by side; any slip between its lanes (a
// lane reading the other's guess time, sign or hour angle) shows up as a
// text that differs from the single call. The sweep crosses both polar
// circles, where one lane can find the horizon while the other does not.
TEST(CalsunriseSunset, EqualsTheSingleCallsEveryDayOfTheYear) {
  const Coef coef = Coef::Load();
  const float lats[] = {-80.0f, -66.9f, -35.5f, 0.0f, 24.05f, 35.5533332824707f,
                        45.46f, 66.5f,  80.0f};
  const float lons[] = {-170.0f, 0.0f, 122.98f, 139.78111267089844f, 153.97f};
  int polar = 0;
  for (float lat : lats) {
    for (float lon : lons) {
      for (std::int16_t m = 1; m <= 12; ++m) {
        for (std::int16_t d = 1; d <= 31; ++d) {
          const DayTimes both = CalsunriseSunset(coef, 2024, m, d, lat, lon);
          ASSERT_EQ(both.sunrise, Calsunrise(coef, 2024, m, d, lat, lon))
              << lat << " " << lon << " " << m << "/" << d;
          ASSERT_EQ(both.sunset, Calsunset(coef, 2024, m, d, lat, lon))
              << lat << " " << lon << " " << m << "/" << d;
          polar += both.sunrise == kSunUpAllDay || both.sunrise == kSunDownAllDay;
        }
      }
    }
  }
  EXPECT_GT(polar, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Haneda, EventTimes,
    testing::Values(EventCase{"2013-01-01", 2013, 1, 1, kHanedaLat, kHanedaLon, "0650", "1639"},
                    EventCase{"2013-02-28", 2013, 2, 28, kHanedaLat, kHanedaLon, "0612", "1735"},
                    EventCase{"2013-03-01", 2013, 3, 1, kHanedaLat, kHanedaLon, "0611", "1736"},
                    EventCase{"2013-03-20", 2013, 3, 20, kHanedaLat, kHanedaLon, "0545", "1753"},
                    EventCase{"2013-06-21", 2013, 6, 21, kHanedaLat, kHanedaLon, "0425", "1900"},
                    EventCase{"2013-09-23", 2013, 9, 23, kHanedaLat, kHanedaLon, "0529", "1737"},
                    EventCase{"2013-12-31", 2013, 12, 31, kHanedaLat, kHanedaLon, "0650", "1638"},
                    EventCase{"2012-02-29", 2012, 2, 29, kHanedaLat, kHanedaLon, "0612", "1735"},
                    EventCase{"2012-03-01", 2012, 3, 1, kHanedaLat, kHanedaLon, "0611", "1736"}),
    [](const auto& info) { return "row" + std::to_string(info.index); });

// Step 10 gives 60 minutes and the carry makes the next hour.
INSTANTIATE_TEST_SUITE_P(MinuteCarry, EventTimes,
                         testing::Values(EventCase{"旭川 2013-01-16 J 6.999196", 2013, 1, 16,
                                                   kAsahikawaLat, kAsahikawaLon, "0700", nullptr},
                                         EventCase{"旭川 2013-04-08 J 4.994529", 2013, 4, 8,
                                                   kAsahikawaLat, kAsahikawaLon, "0500", nullptr},
                                         EventCase{"旭川 2013-05-26 J 18.997220", 2013, 5, 26,
                                                   kAsahikawaLat, kAsahikawaLon, nullptr, "1900"}),
                         [](const auto& info) { return "row" + std::to_string(info.index); });

// 足寄(H), 43 14 25 N 143 30 13 E: on 21 June 2026 the sunset guess lands
// where L has passed 90 but tan(K L) has not yet changed sign. Taking the
// quadrant from L gave 3110.
INSTANTIATE_TEST_SUITE_P(QuadrantSliver, EventTimes,
                         testing::Values(EventCase{
                             "足寄(H) 2026-06-21", 2026, 6, 21,
                             static_cast<float>(43 + 14 / 60.0 + 25 / 3600.0),
                             static_cast<float>(143 + 30 / 60.0 + 13 / 3600.0), nullptr, "1910"}),
                         [](const auto& info) { return "row" + std::to_string(info.index); });

TEST(EventTrace, SunriseOfHaneda20130101StepByStep) {
  const EventTrace e = TraceSunrise(Coef::Load(), 2013, 1, 1, kHanedaLat, kHanedaLon);
  EXPECT_EQ(e.t, -3.3187408447265625);
  EXPECT_NEAR(e.E, -0.056087542, 1e-9);
  EXPECT_NEAR(e.P, -0.303578308, 1e-9);
  EXPECT_NEAR(e.cosPhi, 0.813574928, 1e-9);
  EXPECT_NEAR(e.x, 0.282524574, 1e-9);
  EXPECT_NEAR(e.H, 73.589335482, 1e-9);
  EXPECT_NEAR(e.J, 6.831390998, 1e-9);
  EXPECT_EQ(e.hours, 6);
  EXPECT_EQ(e.minutes, 50);
  EXPECT_EQ(e.text, "0650");
}

TEST(EventTrace, SunsetOfHaneda20130101StepByStep) {
  const EventTrace e = TraceSunset(Coef::Load(), 2013, 1, 1, kHanedaLat, kHanedaLon);
  EXPECT_EQ(e.t, 8.681259155273438);
  EXPECT_NEAR(e.E, -0.060007972, 1e-9);
  EXPECT_NEAR(e.P, -0.302968753, 1e-9);
  EXPECT_NEAR(e.x, 0.281921475, 1e-9);
  EXPECT_NEAR(e.H, -73.625354749, 1e-9);
  EXPECT_NEAR(e.J, 16.649624110, 1e-9);
  EXPECT_EQ(e.hours, 16);
  EXPECT_EQ(e.minutes, 39);
  EXPECT_EQ(e.text, "1639");
}

TEST(EventTrace, CarryComesFromSixtyMinutes) {
  const EventTrace e = TraceSunrise(Coef::Load(), 2013, 1, 16, kAsahikawaLat, kAsahikawaLon);
  EXPECT_NEAR(e.J, 6.999196, 1e-6);
  EXPECT_EQ(e.hours, 7);
  EXPECT_EQ(e.minutes, 0);
}

TEST(Fmttime, PadsAndCutsEachHalfToTwoDigits) {
  struct Case {
    std::int16_t h, m;
    const char* want;
  } cases[] = {{6, 50, "0650"}, {4, 25, "0425"},  {19, 0, "1900"}, {0, 0, "0000"},
               {24, 5, "2405"}, {123, 7, "1207"}, {-5, 3, "0503"}};
  for (const Case& c : cases) {
    EXPECT_EQ(Fmttime(c.h, c.m), c.want) << c.h << ":" << c.m;
  }
}

// The catalogue never reaches polar day or night; beyond the polar circles
// the two events come back as markers, not as a time made of LHA.
TEST(PolarCase, DayAndNightGiveTheirMarkers) {
  const Coef coef = Coef::Load();
  EXPECT_EQ(Calsunrise(coef, 2013, 6, 21, 80.0f, 15.0f), kSunUpAllDay);
  EXPECT_EQ(Calsunset(coef, 2013, 6, 21, 80.0f, 15.0f), kSunUpAllDay);
  EXPECT_EQ(Calsunrise(coef, 2013, 12, 21, 80.0f, 15.0f), kSunDownAllDay);
  EXPECT_EQ(Calsunset(coef, 2013, 12, 21, 80.0f, 15.0f), kSunDownAllDay);
  EXPECT_EQ(Calsunrise(coef, 2013, 6, 21, -80.0f, 15.0f), kSunDownAllDay);
  EXPECT_EQ(Calsunrise(coef, 2013, 12, 21, -80.0f, 15.0f), kSunUpAllDay);
}

// Events at the other depressions, against PyEphem 4.1.4 (Debian's
// python3-ephem): the minute of JST at which the sun's centre stands at that
// depression, pressure 0, elevation 0, from the day's JST midnight on. The
// model is within a minute of it (tools/ephem/compare.py measures how often
// it is exact); a wrong twilight sine moves the time by many minutes. The
// observatory's 50' lies only 4' above the station table's depression, so
// its rows are days on which the ephemeris puts the two on different
// minutes and the model gives the observatory's exactly. The polar markers
// come from geometry:
// at 62 N on 21 June the sun's centre sinks to about 4.6 degrees below the
// horizon, at 80 N on 22 December it rises to about 13.4 below.
struct DepressionCase {
  const char* name;
  std::int16_t y, m, d;
  float lat, lon;
  double sine;
  const char* rise;  // the ephemeris minute, or a marker
  const char* set;
  int within;  // minutes
};

void PrintTo(const DepressionCase& c, std::ostream* os) {
  *os << c.name;
}

// Minutes between two "HHMM" texts.
int MinutesApart(const std::string& a, const std::string& b) {
  const auto minutes = [](const std::string& t) {
    return std::stoi(t.substr(0, 2)) * 60 + std::stoi(t.substr(2));
  };
  return std::abs(minutes(a) - minutes(b));
}

class DepressionTimes : public testing::TestWithParam<DepressionCase> {};

TEST_P(DepressionTimes, AreTheEphemerisMinute) {
  const DepressionCase& c = GetParam();
  const Coef coef = Coef::Load();
  const DayTimes both = CalsunriseSunset(coef, c.y, c.m, c.d, c.lat, c.lon, c.sine);
  const std::pair<std::string, std::string> events[] = {{both.sunrise, c.rise},
                                                        {both.sunset, c.set}};
  for (const auto& [got, want] : events) {
    if (want[0] == '*' || want[0] == '-') {
      EXPECT_EQ(got, want) << c.name;
    } else {
      ASSERT_TRUE(got[0] >= '0' && got[0] <= '9') << c.name << ": " << got;
      EXPECT_LE(MinutesApart(got, want), c.within) << c.name << ": " << got << " against " << want;
    }
  }
  EXPECT_EQ(Calsunrise(coef, c.y, c.m, c.d, c.lat, c.lon, c.sine), both.sunrise) << c.name;
  EXPECT_EQ(Calsunset(coef, c.y, c.m, c.d, c.lat, c.lon, c.sine), both.sunset) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Ephemeris, DepressionTimes,
    testing::Values(
        // The station table's: 0650 and 1643.
        DepressionCase{"haneda_observatory_2026-01-06", 2026, 1, 6, kHanedaLat, kHanedaLon,
                       kObservatoryHorizonSine, "0651", "1642", 0},
        // The station table's: 0703 and 1605.
        DepressionCase{"asahikawa_observatory_2026-01-02", 2026, 1, 2, kAsahikawaLat, kAsahikawaLon,
                       kObservatoryHorizonSine, "0704", "1604", 0},
        DepressionCase{"haneda_civil_2026-03-20", 2026, 3, 20, kHanedaLat, kHanedaLon,
                       kCivilTwilightSine, "0520", "1818", 1},
        DepressionCase{"haneda_nautical_2026-06-21", 2026, 6, 21, kHanedaLat, kHanedaLon,
                       kNauticalTwilightSine, "0318", "2007", 1},
        DepressionCase{"haneda_astronomical_2026-12-22", 2026, 12, 22, kHanedaLat, kHanedaLon,
                       kAstronomicalTwilightSine, "0515", "1803", 1},
        DepressionCase{"asahikawa_civil_2026-12-22", 2026, 12, 22, kAsahikawaLat, kAsahikawaLon,
                       kCivilTwilightSine, "0628", "1629", 1},
        DepressionCase{"asahikawa_nautical_2026-03-20", 2026, 3, 20, kAsahikawaLat, kAsahikawaLon,
                       kNauticalTwilightSine, "0432", "1844", 1},
        DepressionCase{"asahikawa_astronomical_2026-06-21", 2026, 6, 21, kAsahikawaLat,
                       kAsahikawaLon, kAstronomicalTwilightSine, "0126", "2138", 1},
        DepressionCase{"62N_civil_all_night_2026-06-21", 2026, 6, 21, 62.0f, 15.0f,
                       kCivilTwilightSine, kSunUpAllDay, kSunUpAllDay, 0},
        DepressionCase{"55N_nautical_all_night_2026-06-21", 2026, 6, 21, 55.0f, 15.0f,
                       kNauticalTwilightSine, kSunUpAllDay, kSunUpAllDay, 0},
        DepressionCase{"62S_astronomical_all_night_2026-12-22", 2026, 12, 22, -62.0f, 15.0f,
                       kAstronomicalTwilightSine, kSunUpAllDay, kSunUpAllDay, 0},
        DepressionCase{"80N_civil_never_2026-12-22", 2026, 12, 22, 80.0f, 15.0f, kCivilTwilightSine,
                       kSunDownAllDay, kSunDownAllDay, 0},
        DepressionCase{"80N_nautical_never_2026-12-22", 2026, 12, 22, 80.0f, 15.0f,
                       kNauticalTwilightSine, kSunDownAllDay, kSunDownAllDay, 0}),
    [](const ::testing::TestParamInfo<DepressionCase>& info) {
      std::string name = info.param.name;
      for (char& ch : name) {
        ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
      }
      return name;
    });

TEST(Calhourangle, LeavesHUnchangedWhenTheSunMissesTheHorizon) {
  double H = 123.0;
  EXPECT_EQ(Calhourangle(23.4, 0.17, 2.0, H), HourAngle::kAboveAllDay);
  EXPECT_EQ(H, 123.0);
  EXPECT_EQ(Calhourangle(-23.4, 0.17, -2.0, H), HourAngle::kBelowAllDay);
  EXPECT_EQ(H, 123.0);
  EXPECT_EQ(Calhourangle(0.0, 1.0, 0.0, H), HourAngle::kFound);
  EXPECT_GT(H, 90.0);
  EXPECT_LT(H, 91.0);
}

TEST(Overflow, OutOfRangeYearRaisesANamedError) {
  const Coef coef = Coef::Load();
  EXPECT_THROW(Calsunrise(coef, -32768, 1, 1, 35.0f, 139.0f), Int16Overflow);
  EXPECT_THROW(Calsunset(coef, 2013, 32767, 1, 35.0f, 139.0f), Int16Overflow);
  EXPECT_THROW(CalsunriseSunset(coef, -32768, 1, 1, 35.0f, 139.0f), Int16Overflow);
  try {
    RoundToInt16(40000.0, "hours");
    FAIL();
  } catch (const Int16Overflow& e) {
    EXPECT_STREQ(e.what(), "16-bit overflow in hours");
  }
  EXPECT_EQ(RoundToInt16(2.5, "x"), 2);
  EXPECT_EQ(RoundToInt16(3.5, "x"), 4);
  EXPECT_EQ(RoundToInt16(-32768.5, "x"), -32768);
  EXPECT_THROW(RoundToInt16(32767.5, "x"), Int16Overflow);
}

}  // namespace
}  // namespace minasera::solar
