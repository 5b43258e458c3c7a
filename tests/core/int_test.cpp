#include "solar/int.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

namespace minasera::solar {
namespace {

void ExpectSameAsFloor(double x) {
  const double got = Int(x);
  const double want = std::floor(x);
  if (std::isnan(want)) {
    EXPECT_TRUE(std::isnan(got)) << x;
    return;
  }
  EXPECT_EQ(got, want) << x;
  EXPECT_EQ(std::signbit(got), std::signbit(want)) << x;
}

TEST(Int, IsFloorAtTheEdges) {
  const double inf = std::numeric_limits<double>::infinity();
  const double two52 = 4503599627370496.0;
  for (double x : {0.0,
                   -0.0,
                   0.5,
                   -0.5,
                   1.0,
                   -1.0,
                   0.9999999999999999,
                   -0.9999999999999999,
                   2.5,
                   -2.5,
                   13881.0,
                   -3.3187408447265625,
                   359.99999999999994,
                   1e-300,
                   -1e-300,
                   two52,
                   -two52,
                   two52 - 0.5,
                   -(two52 - 0.5),
                   two52 * 2 + 2,
                   9.3e18,
                   -9.3e18,
                   1e300,
                   -1e300,
                   inf,
                   -inf,
                   std::numeric_limits<double>::quiet_NaN(),
                   std::numeric_limits<double>::denorm_min(),
                   -std::numeric_limits<double>::denorm_min()}) {
    ExpectSameAsFloor(x);
  }
}

TEST(Int, IsFloorOverManyValues) {
  std::mt19937_64 rng(20131121);
  std::uniform_real_distribution<double> wide(-1e6, 1e6);
  std::uniform_real_distribution<double> narrow(-2, 2);
  for (int i = 0; i < 200000; ++i) {
    ExpectSameAsFloor(wide(rng));
    ExpectSameAsFloor(narrow(rng));
  }
}

}  // namespace
}  // namespace minasera::solar
