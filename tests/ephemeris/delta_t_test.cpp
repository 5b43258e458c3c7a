#include "ephemeris/delta_t.h"

#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>

namespace minasera::ephemeris {
namespace {

struct Observed {
  double year;
  double deltaT;     // seconds, TT - UT1 observed at the start of the year
  double tolerance;  // what the polynomials promise there
  const char* source;
};

void PrintTo(const Observed& o, std::ostream* os) {
  *os << o.year;
}

class DeltaTAgainstObservation : public testing::TestWithParam<Observed> {};

// The polynomials were fitted to the observed values up to 2005; after that
// they are a forecast made in 2006, which the Earth's rotation has since
// run ahead of.
TEST_P(DeltaTAgainstObservation, StaysWithinItsStatedAccuracy) {
  const Observed& o = GetParam();
  const double model = DeltaTSeconds(o.year);
  EXPECT_NEAR(model, o.deltaT, o.tolerance)
      << o.year << ": model " << model << " s, observed " << o.deltaT << " s (" << o.source << ")";
}

constexpr const char* kHistorical = "Espenak & Meeus, table of observed values";
constexpr const char* kIers = "IERS: TT - UTC less UT1 - UTC";

INSTANTIATE_TEST_SUITE_P(
    Years, DeltaTAgainstObservation,
    testing::Values(Observed{1900, -2.7, 1, kHistorical}, Observed{1910, 10.5, 1, kHistorical},
                    Observed{1920, 21.2, 1, kHistorical}, Observed{1930, 24.0, 1, kHistorical},
                    Observed{1940, 24.3, 1, kHistorical}, Observed{1950, 29.2, 1, kHistorical},
                    Observed{1960, 33.2, 1, kHistorical}, Observed{1970, 40.2, 1, kHistorical},
                    Observed{1980, 50.5, 1, kHistorical}, Observed{1990, 56.9, 1, kHistorical},
                    Observed{2000, 63.8, 1, kHistorical}, Observed{2005, 64.7, 1, kHistorical},
                    Observed{2010, 66.07, 1, kIers}, Observed{2015, 67.64, 1.5, kIers},
                    Observed{2020, 69.36, 2.5, kIers}));

// Each expression takes over where the one before ends; a wrong coefficient
// shows as a step.
TEST(DeltaT, JoinsItsExpressionsWithoutAStep) {
  for (double year : {1920.0, 1941.0, 1961.0, 1986.0, 2005.0, 2050.0}) {
    const double before = DeltaTSeconds(year - 1e-9);
    const double after = DeltaTSeconds(year);
    EXPECT_NEAR(before, after, 0.1) << "at " << year;
  }
}

TEST(DeltaT, RefusesYearsOutsideItsExpressions) {
  EXPECT_THROW(DeltaTSeconds(1899.999), std::domain_error);
  EXPECT_THROW(DeltaTSeconds(2150), std::domain_error);
  EXPECT_THROW(DeltaTSeconds(std::numeric_limits<double>::quiet_NaN()), std::domain_error);
  EXPECT_NO_THROW(DeltaTSeconds(1900));
  EXPECT_NO_THROW(DeltaTSeconds(2149.999));
}

struct YearCase {
  const char* name;
  int y;
  unsigned m, d;
  double hours;
  double decimalYear;
};

void PrintTo(const YearCase& c, std::ostream* os) {
  *os << c.name;
}

class DecimalYears : public testing::TestWithParam<YearCase> {};

TEST_P(DecimalYears, CountTheYearsOwnDays) {
  const YearCase& c = GetParam();
  const UtcSeconds t = UtcMidnight(c.y, c.m, c.d) + c.hours * 3600;
  EXPECT_NEAR(DecimalYear(t), c.decimalYear, 1e-12) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Dates, DecimalYears,
    testing::Values(YearCase{"start_of_2026", 2026, 1, 1, 0, 2026.0},
                    YearCase{"noon_2_July_2026", 2026, 7, 2, 12, 2026.5},
                    YearCase{"last_second_of_2026", 2026, 12, 31, 24 - 1 / 3600.0,
                             2027.0 - 1 / (365 * 86400.0)},
                    YearCase{"leap_year_2024_2_July", 2024, 7, 2, 0, 2024.0 + 183 / 366.0},
                    YearCase{"before_1970", 1901, 1, 1, 6, 1901.0 + 0.25 / 365},
                    YearCase{"2099", 2099, 12, 31, 0, 2099.0 + 364 / 365.0}));

}  // namespace
}  // namespace minasera::ephemeris
