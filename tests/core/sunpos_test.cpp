#include "solar/sunpos.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "solar/constants.h"
#include "solar/int16.h"

namespace minasera::solar {
namespace {

struct DayCase {
  const char* name;
  std::int16_t y, m, d;
  double D;
};

void PrintTo(const DayCase& c, std::ostream* os) {
  *os << c.name;
}

class DayCount : public testing::TestWithParam<DayCase> {};

TEST_P(DayCount, CountsDaysFromTheEpoch) {
  const DayCase& c = GetParam();
  EXPECT_EQ(Caldaynum(c.y, c.m, c.d), c.D) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Dates, DayCount,
                         testing::Values(DayCase{"1975-01-01 epoch + 1", 1975, 1, 1, 1},
                                         DayCase{"2000-01-01", 2000, 1, 1, 9132},
                                         DayCase{"2013-01-01", 2013, 1, 1, 13881},
                                         DayCase{"2012-02-29 leap day", 2012, 2, 29, 13574},
                                         DayCase{"2012-03-01", 2012, 3, 1, 13575},
                                         DayCase{"2013-02-28", 2013, 2, 28, 13939},
                                         DayCase{"2013-03-01", 2013, 3, 1, 13940},
                                         DayCase{"2013-02-29 rolls into March", 2013, 2, 29, 13940},
                                         DayCase{"1974-12-31 the epoch day", 1974, 12, 31, 0}),
                         [](const auto& info) { return "row" + std::to_string(info.index); });

TEST(DayCount, OverflowOfASixteenBitStepNamesTheQuantity) {
  try {
    Caldaynum(-32000, 1, 1);
    FAIL() << "expected Int16Overflow";
  } catch (const Int16Overflow& e) {
    EXPECT_EQ(e.quantity(), "syer - 1900");
    EXPECT_NE(std::string(e.what()).find("syer - 1900"), std::string::npos);
  }
  EXPECT_THROW(Caldaynum(2013, 32761, 1), Int16Overflow);  // smon + 7
  EXPECT_THROW(Caldaynum(2013, 1100, 1), Int16Overflow);   // smon x 31
  EXPECT_NO_THROW(Caldaynum(2013, 1000, 1));
}

TEST(Coefficients, HoldTheTableOfTheModel) {
  const Coef c = Coef::Load();
  EXPECT_EQ(c(0), 0.0);
  EXPECT_EQ(c(1), 0.0003);
  EXPECT_EQ(c(2), 241.2);
  EXPECT_EQ(c(3), -44.43);
  EXPECT_EQ(c(44), 334.2);
  EXPECT_EQ(c(45), -4452.67);
  EXPECT_EQ(c(52), 0.02);
  EXPECT_EQ(c(53), 353.06);
  EXPECT_EQ(c(54), 719.981);
  EXPECT_EQ(K, 0.017453277777777776);
}

struct PositionCase {
  const char* name;
  double t;
  SolarPosition want;
};

void PrintTo(const PositionCase& c, std::ostream* os) {
  *os << c.name;
}

// 1 January 2013 (D 13881) at 139 46 52 E, at both guess times.
class Position : public testing::TestWithParam<PositionCase> {};

TEST_P(Position, MatchesTheWorkedEvaluation) {
  const PositionCase& c = GetParam();
  const float lonn = 139.78111267089844f;
  const SolarPosition p = Calsunpos(Coef::Load(), 13881, c.t, 2013, lonn);
  const double tol = 1e-9;
  EXPECT_NEAR(p.T, c.want.T, tol) << c.name;
  EXPECT_NEAR(p.Tprime, c.want.Tprime, tol) << c.name;
  EXPECT_NEAR(p.eps, c.want.eps, tol) << c.name;
  EXPECT_NEAR(p.theta, c.want.theta, tol) << c.name;
  EXPECT_NEAR(p.L, c.want.L, tol) << c.name;
  EXPECT_NEAR(p.alpha, c.want.alpha, tol) << c.name;
  EXPECT_NEAR(p.GHA, c.want.GHA, tol) << c.name;
  EXPECT_NEAR(p.LHA, c.want.LHA, tol) << c.name;
  EXPECT_NEAR(p.delta, c.want.delta, tol) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Haneda20130101, Position,
    testing::Values(
        PositionCase{"sunrise guess, evening before in UT",
                     -3.3187408447265625,
                     {38.003728184, 38.003730599, 23.436280912, 50.892831757, 280.587989356,
                      281.515257559, 129.377574199, 269.158686870, -23.014089620}},
        PositionCase{"sunset guess, LHA above 360",
                     8.681259155273438,
                     {38.005097109, 38.005099524, 23.436278830, 231.385659034, 281.097481168,
                      282.066891282, 309.318767751, 449.099880422, -22.972679343}}),
    [](const auto& info) { return info.index == 0 ? "sunrise" : "sunset"; });

// Hours t of 0h UT on day D at which L crosses `target`, by bisection on a
// window where L grows through it.
double InstantOfLongitude(const Coef& coef, double D, std::int16_t y, double target) {
  double lo = -48, hi = 48;
  for (int i = 0; i < 200; ++i) {
    const double mid = (lo + hi) / 2;
    (Calsunpos(coef, D, mid, y, 0).L < target ? lo : hi) = mid;
  }
  return lo;
}

// Right ascension and longitude differ by a few degrees at most; alpha must
// not jump by 180 where tan(K L) changes sign a little after L = 90 and 270.
TEST(RightAscension, StaysContinuousThroughTheTruncatedQuadrantEdges) {
  const Coef coef = Coef::Load();
  struct Edge {
    const char* name;
    std::int16_t y, m, d;
    double lowEdge, highEdge;  // L at 90/270 and where tan(K L) changes sign
  };
  const Edge edges[] = {
      {"June solstice 2026", 2026, 6, 21, 90.0, 90.0000760},
      {"December solstice 2026", 2026, 12, 22, 270.0, 270.0002281},
  };
  for (const Edge& e : edges) {
    const double D = Caldaynum(e.y, e.m, e.d);
    for (double L : {e.lowEdge - 1e-5, (e.lowEdge + e.highEdge) / 2, e.highEdge + 1e-5}) {
      const double t = InstantOfLongitude(coef, D, e.y, L);
      const SolarPosition p = Calsunpos(coef, D, t, e.y, 0);
      ASSERT_NEAR(p.L, L, 1e-6) << e.name;
      EXPECT_NEAR(p.alpha, e.lowEdge, 1e-3) << e.name << " at L = " << p.L;
    }
  }
}

TEST(RightAscension, WrapsWithTheLongitudeAtTheMarchEquinox) {
  const Coef coef = Coef::Load();
  const double D = Caldaynum(2013, 3, 19);
  // L wraps from 360 to 0 on 20 March 2013; step across it half-hourly.
  double before = -1, after = -1;
  for (double h = 0; h < 72; h += 0.5) {
    const SolarPosition p = Calsunpos(coef, D, h, 2013, 0);
    if (p.L > 359) {
      before = p.alpha;
    } else if (p.L < 1) {
      after = p.alpha;
      break;
    }
  }
  EXPECT_GT(before, 359);
  EXPECT_LE(before, 360);
  EXPECT_GE(after, 0);
  EXPECT_LT(after, 1);
}

}  // namespace
}  // namespace minasera::solar
