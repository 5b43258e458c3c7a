#include "stations/selection.h"

#include <gtest/gtest.h>

#include "stations/text_value.h"

namespace minasera::stations {
namespace {

struct LabelCase {
  const char* station;
  const char* lbl0;
  const char* lbl34;
  const char* lbl36;
  const char* lbl37;
  const char* lbl38;
  float lat, lon;  // to seven significant digits
};

void PrintTo(const LabelCase& c, std::ostream* os) {
  *os << c.station;
}

class Labels : public testing::TestWithParam<LabelCase> {};

TEST_P(Labels, ShowTheStationValues) {
  const LabelCase& c = GetParam();
  StationState s;
  ASSERT_TRUE(SelectStation(c.station, s)) << c.station;
  CoordinateStep(s);
  const StationLabels l = LabelStep(s);
  EXPECT_EQ(l.lbl0, c.lbl0) << c.station;
  EXPECT_EQ(l.lbl34, c.lbl34) << c.station;
  EXPECT_EQ(l.lbl35, "MSL+15") << c.station;
  EXPECT_EQ(l.lbl36, c.lbl36) << c.station;
  EXPECT_EQ(l.lbl37, c.lbl37) << c.station;
  EXPECT_EQ(l.lbl38, c.lbl38) << c.station;
  EXPECT_EQ(TextOfSingle(s.latitude), TextOfSingle(c.lat)) << c.station;
  EXPECT_EQ(TextOfSingle(s.longitude), TextOfSingle(c.lon)) << c.station;
}

INSTANTIATE_TEST_SUITE_P(
    Stations, Labels,
    testing::Values(
        LabelCase{"旭川", "RJEC", "690", "-675", "43 40 15 N", "142 26 51 E", 43.67083f, 142.4475f},
        LabelCase{"函館", "RJCH", "111.9", "-97", "41 46 12 N", "140 49 19 E", 41.77f, 140.8219f},
        LabelCase{"岡南", "RJBK", "0", "+15", "34 35 29 N", "133 56 00 E", 34.59139f, 133.9333f},
        LabelCase{"新潟", "RJSN", "4.6", "+10", "37 57 21 N", "139 06 42 E", 37.95583f, 139.1117f},
        LabelCase{"関西", "RJBB", "14.8", "0", "34 25 38 N", "135 14 39 E", 34.42722f, 135.2442f},
        LabelCase{"喜界", "RJKI", "15.26", "0", "28 19 17 N", "129 55 41 E", 28.32139f, 129.9281f},
        LabelCase{"成田", "RJAA", "134.5", "-120", "35 45 53 N", "140 23 11 E", 35.76472f,
                  140.3864f},
        LabelCase{"阿見", "", "66", "-51", "36 01 26 N", "140 16 00 E", 36.02389f, 140.2667f},
        LabelCase{"奈良県(H)", "", "1487.9", "-1473", "34 39 23 N", "135 53 05 E", 34.65639f,
                  135.8847f}),
    [](const auto& info) { return "row" + std::to_string(info.index); });

TEST(Selection, HandsOnTheExactSingles) {
  StationState s;
  ASSERT_TRUE(SelectStation("東京(羽田)", s));
  EXPECT_EQ(s.latitude, 353312.0f);
  EXPECT_EQ(s.longitude, 1394652.0f);
  CoordinateStep(s);
  EXPECT_EQ(s.latitude, 35.5533332824707f);
  EXPECT_EQ(s.longitude, 139.78111267089844f);
}

TEST(Selection, AStationWithoutIndicatorClearsThePreviousOne) {
  StationState s;
  ASSERT_TRUE(SelectStation("旭川", s));
  EXPECT_EQ(s.Icao, "RJEC");
  ASSERT_TRUE(SelectStation("阿見", s));
  EXPECT_EQ(s.Icao, "");
  EXPECT_EQ(LabelStep(s).lbl0, "");
}

TEST(Selection, AnUnknownNameOnlyClearsTheIndicator) {
  StationState s;
  ASSERT_TRUE(SelectStation("旭川", s));
  EXPECT_FALSE(SelectStation("---", s));
  EXPECT_EQ(s.Icao, "");
  EXPECT_EQ(s.Elev, 690.0f);
}

TEST(HeightDifference, RoundsElevationHalvesUp) {
  struct Case {
    float elev;
    const char* want;
  } cases[] = {{14.8f, "0"},   {15.0f, "0"},     {15.26f, "0"},      {15.4f, "0"},
               {16.0f, "-1"},  {0.0f, "+15"},    {4.6f, "+10"},      {134.5f, "-120"},
               {70.5f, "-56"}, {158.5f, "-144"}, {2157.0f, "-2142"}, {14.5f, "0"}};
  for (const Case& c : cases) {
    EXPECT_EQ(HeightDifferenceText(c.elev), c.want) << c.elev;
  }
}

}  // namespace
}  // namespace minasera::stations
