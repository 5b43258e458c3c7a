#include "stations/annual_table.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "solar/coef.h"
#include "stations/selection.h"

namespace minasera::stations {
namespace {

TEST(AnnualTable, EmptyHoldsDayNumbersAndHeaderMarks) {
  const AnnualTable t = AnnualTable::Empty();
  EXPECT_EQ(t.TextMatrix(0, 0), "");
  EXPECT_EQ(t.TextMatrix(0, 1), "*");
  EXPECT_EQ(t.TextMatrix(0, 34), "*");
  EXPECT_EQ(t.TextMatrix(0, 2), "");
  EXPECT_EQ(t.TextMatrix(0, 3), "");
  EXPECT_EQ(t.TextMatrix(0, 35), "");
  EXPECT_EQ(t.TextMatrix(1, 0), "1");
  EXPECT_EQ(t.TextMatrix(31, 0), "31");
  EXPECT_EQ(t.TextMatrix(1, 1), "");
}

TEST(LeapRule, FourYearRuleAlone) {
  EXPECT_TRUE(IsLeapYear(2016));
  EXPECT_TRUE(IsLeapYear(2012));
  EXPECT_TRUE(IsLeapYear(2100));
  EXPECT_TRUE(IsLeapYear(2000));
  EXPECT_FALSE(IsLeapYear(2015));
  EXPECT_FALSE(IsLeapYear(2013));
  EXPECT_FALSE(IsLeapYear(2016.5));
  EXPECT_EQ(DaysInMonth(2, true), 29);
  EXPECT_EQ(DaysInMonth(2, false), 28);
  EXPECT_EQ(DaysInMonth(4, false), 30);
  EXPECT_EQ(DaysInMonth(12, false), 31);
}

struct Haneda {
  float lat, lon;
  Haneda() {
    StationState s;
    SelectStation("東京(羽田)", s);
    CoordinateStep(s);
    lat = s.latitude;
    lon = s.longitude;
  }
};

// The calendar's month lengths, January to December, written out here
// rather than taken from the code under test; February has 29 days in a
// leap year.
constexpr int kMonthDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

int CalendarDays(int month, bool leap) {
  return month == 2 && leap ? 29 : kMonthDays[month - 1];
}

bool IsTimeCell(const AnnualTable& t, int r, int c) {
  const std::string& s = t.TextMatrix(r, c);
  return s.size() == 4 && s.find_first_not_of("0123456789") == std::string::npos;
}

class YearFill : public testing::TestWithParam<std::pair<int, bool>> {};

TEST_P(YearFill, WritesEveryExistingDayAndNothingElse) {
  const auto [year, leap] = GetParam();
  const Haneda h;
  YearState st;
  const AnnualTable t = ComputeAnnualTable(solar::Coef::Load(), year, h.lat, h.lon, &st);
  EXPECT_EQ(st.CurYear, year);
  EXPECT_EQ(st.CurMonth, 12);
  EXPECT_EQ(st.CurDay, 31);
  EXPECT_EQ(st.LeapYear, leap);
  int timeCells = 0;
  for (int r = 1; r < kTableRows; ++r) {
    for (int c = 1; c < kTableCols; ++c) {
      const int month = (c + 2) / 3;
      const bool spacer = c % 3 == 0;
      const bool exists = !spacer && r <= CalendarDays(month, leap);
      EXPECT_EQ(IsTimeCell(t, r, c), exists) << year << " row " << r << " col " << c;
      EXPECT_EQ(t.TextMatrix(r, c).empty(), !exists) << year << " row " << r << " col " << c;
      timeCells += exists;
    }
  }
  EXPECT_EQ(timeCells, leap ? 732 : 730);
  EXPECT_EQ(t.TextMatrix(29, 4).empty(), !leap);
  EXPECT_EQ(t.TextMatrix(29, 5).empty(), !leap);
}

INSTANTIATE_TEST_SUITE_P(Years, YearFill,
                         testing::Values(std::pair{2013, false}, std::pair{2015, false},
                                         std::pair{2016, true}, std::pair{2100, true}),
                         [](const auto& info) { return std::to_string(info.param.first); });

TEST(YearFill, HanedaCellsMatchTheEventTimes) {
  const Haneda h;
  const AnnualTable t = ComputeAnnualTable(solar::Coef::Load(), 2013, h.lat, h.lon);
  EXPECT_EQ(t.TextMatrix(1, 1), "0650");
  EXPECT_EQ(t.TextMatrix(1, 2), "1639");
  EXPECT_EQ(t.TextMatrix(21, SunriseColumn(6)), "0425");
  EXPECT_EQ(t.TextMatrix(21, SunsetColumn(6)), "1900");
  EXPECT_EQ(t.TextMatrix(31, 34), "0650");
  EXPECT_EQ(t.TextMatrix(31, 35), "1638");
}

TEST(YearFill, WritesSunriseThenSunsetInCalendarOrder) {
  const Haneda h;
  std::vector<std::pair<int, int>> order;
  YearState st;
  Calcells(solar::Coef::Load(), 2012, h.lat, h.lon, st,
           [&](int r, int c, const std::string&) { order.emplace_back(r, c); });
  ASSERT_EQ(order.size(), 732u);
  EXPECT_EQ(order[0], std::pair(1, 1));
  EXPECT_EQ(order[1], std::pair(1, 2));
  EXPECT_EQ(order[2], std::pair(2, 1));
  EXPECT_EQ(order[61], std::pair(31, 2));  // 31 January's sunset
  EXPECT_EQ(order[62], std::pair(1, 4));   // then 1 February
  EXPECT_EQ(order[118], std::pair(29, 4));
  EXPECT_EQ(order[120], std::pair(1, 7));
  EXPECT_EQ(order.back(), std::pair(31, 35));
}

TEST(YearFill, AYearBeyondSixteenBitsIsAnError) {
  YearState st;
  EXPECT_THROW(
      Calcells(solar::Coef::Load(), 40000, 35.0f, 139.0f, st, [](int, int, const std::string&) {}),
      solar::Int16Overflow);
}

}  // namespace
}  // namespace minasera::stations
