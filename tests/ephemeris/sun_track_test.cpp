#include "ephemeris/sun_track.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <stdexcept>

#include "ephemeris/conventions.h"
#include "ephemeris/site.h"

namespace minasera::ephemeris {
namespace {

double AngleBetween(const std::array<double, 3>& a, const std::array<double, 3>& b) {
  // from the cross product, which keeps its precision for tiny angles
  const double c0 = a[1] * b[2] - a[2] * b[1];
  const double c1 = a[2] * b[0] - a[0] * b[2];
  const double c2 = a[0] * b[1] - a[1] * b[0];
  return std::atan2(std::sqrt(c0 * c0 + c1 * c1 + c2 * c2),
                    a[0] * b[0] + a[1] * b[1] + a[2] * b[2]);
}

double Length(const std::array<double, 3>& a) {
  return std::sqrt(a[0] * a[0] + a[1] * a[1] + a[2] * a[2]);
}

struct Span {
  const char* name;
  int year;
};

void PrintTo(const Span& s, std::ostream* os) {
  *os << s.name;
}

class Interpolation : public testing::TestWithParam<Span> {};

// The interpolated sun against the full chain at instants spread over a
// year, the year's first and last hours included: within 0.002" in
// direction and in the equation of the origins, and 1e-8 au in distance.
TEST_P(Interpolation, StaysWithinTwoThousandthsOfAnArcsecondOfTheFullChain) {
  const Span& s = GetParam();
  const UtcSeconds from = UtcMidnight(s.year, 1, 1);
  const UtcSeconds to = UtcMidnight(s.year + 1, 1, 1);
  const SunTrack track(from, to);
  std::mt19937_64 random(static_cast<unsigned>(s.year));
  std::uniform_real_distribution<double> instant(from, to);
  double worstAngle = 0;
  double worstOrigins = 0;
  double worstDistance = 0;
  for (int i = 0; i < 400; ++i) {
    const UtcSeconds t = i == 0 ? from : i == 1 ? to : instant(random);
    const GeocentricSun direct = ApparentGeocentricSun(t);
    const GeocentricSun between = track.At(t);
    worstAngle = std::max(worstAngle, AngleBetween(direct.position, between.position));
    worstOrigins =
        std::max(worstOrigins, std::fabs(direct.equationOfOrigins - between.equationOfOrigins));
    worstDistance =
        std::max(worstDistance, std::fabs(Length(direct.position) - Length(between.position)));
  }
  const double limit = 0.002 * kRadiansPerArcsecond;
  EXPECT_LT(worstAngle, limit) << s.name << ": " << worstAngle / kRadiansPerArcsecond << "\"";
  EXPECT_LT(worstOrigins, limit) << s.name << ": " << worstOrigins / kRadiansPerArcsecond << "\"";
  EXPECT_LT(worstDistance, 1e-8) << s.name << ": " << worstDistance << " au";
}

INSTANTIATE_TEST_SUITE_P(Years, Interpolation,
                         testing::Values(Span{"first_year_1901", 1901}, Span{"today_2026", 2026},
                                         Span{"leap_year_2040", 2040},
                                         Span{"last_year_2099", 2099}));

TEST(SunTrack, RefusesInstantsOutsideItsSpan) {
  const UtcSeconds from = UtcMidnight(2026, 3, 1);
  const SunTrack track(from, from + kSecondsPerDay);
  EXPECT_NO_THROW(track.At(from));
  EXPECT_NO_THROW(track.At(from + kSecondsPerDay));
  EXPECT_THROW(track.At(from - 1), std::out_of_range);
  EXPECT_THROW(track.At(from + kSecondsPerDay + 1), std::out_of_range);
  EXPECT_THROW(track.At(std::numeric_limits<double>::quiet_NaN()), std::out_of_range);
}

TEST(SunTrack, RefusesASpanThatRunsBackOrLeavesTheDeltaTModel) {
  const UtcSeconds t = UtcMidnight(2026, 3, 1);
  EXPECT_THROW(SunTrack(t, t - 1), std::domain_error);
  EXPECT_THROW(SunTrack(std::numeric_limits<double>::quiet_NaN(), t), std::domain_error);
  EXPECT_THROW(SunTrack(UtcMidnight(1899, 6, 1), t), std::domain_error);
  EXPECT_THROW(SunTrack(t, UtcMidnight(2150, 6, 1)), std::domain_error);
}

TEST(Site, RefusesPlacesOffTheGlobe) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  for (auto [lat, lon] : {std::pair{90.001, 0.0}, std::pair{-90.001, 0.0}, std::pair{0.0, 180.001},
                          std::pair{0.0, -180.001}, std::pair{nan, 0.0}, std::pair{0.0, nan}}) {
    EXPECT_THROW(Site(lat, lon), std::domain_error) << lat << "," << lon;
  }
  for (auto [lat, lon] : {std::pair{90.0, 0.0}, std::pair{-90.0, 180.0}, std::pair{0.0, -180.0}}) {
    EXPECT_NO_THROW(Site(lat, lon)) << lat << "," << lon;
  }
}

}  // namespace
}  // namespace minasera::ephemeris
