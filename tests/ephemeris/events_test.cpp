#include "ephemeris/events.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "ephemeris/conventions.h"
#include "ephemeris/geocentric_sun.h"
#include "ephemeris/site.h"
#include "ephemeris/sun_track.h"
#include "solar/constants.h"

namespace minasera::ephemeris {
namespace {

struct NamedHorizon {
  const char* name;
  EventHorizon horizon;
};

const NamedHorizon kHorizons[] = {
    {"observatory", kObservatoryHorizon},
    {"station", kStationHorizon},
    {"civil", kCivilTwilight},
    {"nautical", kNauticalTwilight},
    {"astronomical", kAstronomicalTwilight},
};

// The height of the sun above the event's horizon, by its definition: the
// centre's altitude, with the semidiameter added for the upper limb.
double Height(const GeocentricSun& sun, const Site& site, const EventHorizon& h, UtcSeconds t) {
  const SunSeen seen = site.See(sun, t);
  return seen.altitude + (h.upperLimb ? kSunSemidiameterAt1Au / seen.distance : 0) - h.altitude;
}

double Height(const SunTrack& track, const Site& site, const EventHorizon& h, UtcSeconds t) {
  return Height(track.At(t), site, h, t);
}

std::string Text(const Event& e) {
  switch (e.outcome) {
    case Outcome::kUp:
      return "up";
    case Outcome::kDown:
      return "down";
    case Outcome::kFound:
      break;
  }
  return std::to_string(e.when);
}

struct Place {
  const char* name;
  double lat, lon;
};

// The days of a place's own clock, whole hours from UTC: the JST day at
// Japan's longitudes.
UtcSeconds LocalDayStart(const Place& p, int year, int dayOfYear) {
  return UtcMidnight(year, 1, 1) + (dayOfYear - 1) * kSecondsPerDay - std::round(p.lon / 15) * 3600;
}

class OrdinaryDays : public testing::TestWithParam<Place> {};

// Where the sun rises and sets every day: each local day of 2026 has one rise
// and one set at each horizon, the rise first, each a root of the full
// chain's height (not the interpolated one), and the next day's rise a day
// later give or take the few minutes a sunrise moves in a day.
TEST_P(OrdinaryDays, HaveOneRiseAndOneSetEachARootOfTheSunsHeight) {
  const Place& p = GetParam();
  const Site site(p.lat, p.lon);
  const UtcSeconds first = LocalDayStart(p, 2026, 1);
  const SunTrack track(first - kSearchMargin, LocalDayStart(p, 2026, 366) + kSearchMargin);
  for (const NamedHorizon& h : kHorizons) {
    double lastRise = 0;
    for (int day = 1; day <= 365; ++day) {
      const UtcSeconds start = LocalDayStart(p, 2026, day);
      const DayEvents e = FindDayEvents(track, site, h.horizon, start, start + kSecondsPerDay);
      const std::string what = std::string(p.name) + " " + h.name + " day " + std::to_string(day);
      ASSERT_EQ(e.rise.outcome, Outcome::kFound) << what << ": rise " << Text(e.rise);
      ASSERT_EQ(e.set.outcome, Outcome::kFound) << what << ": set " << Text(e.set);
      EXPECT_GE(e.rise.when, start) << what;
      EXPECT_LT(e.set.when, start + kSecondsPerDay) << what;
      EXPECT_LT(e.rise.when, e.set.when) << what;
      if (lastRise != 0) {
        EXPECT_NEAR(e.rise.when - lastRise, kSecondsPerDay, 180) << what;
      }
      lastRise = e.rise.when;
      if (day % 7 == 0) {
        // The height changes by at most 15" a second: 0.05" is 3 ms.
        for (const Event& ev : {e.rise, e.set}) {
          const double height = Height(ApparentGeocentricSun(ev.when), site, h.horizon, ev.when);
          EXPECT_LT(std::fabs(height), 0.05 * kRadiansPerArcsecond)
              << what << ": height at " << Text(ev) << " is " << height / kRadiansPerArcsecond
              << "\"";
        }
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Places, OrdinaryDays,
                         testing::Values(Place{"haneda", 35.5533, 139.7811},
                                         Place{"wakkanai", 45.4042, 141.8011},
                                         Place{"minamitorishima", 24.2897, 153.9797},
                                         Place{"equator_0_0", 0, 0},
                                         Place{"southern_45", -45, -70}));

// Every crossing of the horizon found by scanning each day minute by minute
// and halving each minute that changes sign, set beside the search's hourly
// samples and turns.
struct Scan {
  Event rise;
  Event set;
};

Scan ScanDay(const SunTrack& track, const Site& site, const EventHorizon& h, UtcSeconds start) {
  const auto height = [&](double t) { return Height(track, site, h, t); };
  Scan s;
  double previous = height(start);
  const double atStart = previous;
  double atEnd = 0;
  for (int minute = 1; minute <= 1440; ++minute) {
    const double t = start + minute * 60.0;
    const double now = height(t);
    if ((previous > 0) != (now > 0)) {
      double lo = t - 60;
      double hi = t;
      while (hi - lo > 1e-4) {
        const double mid = (lo + hi) / 2;
        ((height(mid) > 0) == (now > 0) ? hi : lo) = mid;
      }
      const double when = (lo + hi) / 2;
      if (when < start + kSecondsPerDay) {
        if (now > 0 && s.rise.outcome != Outcome::kFound) {
          s.rise = {Outcome::kFound, when};
        } else if (now <= 0) {
          s.set = {Outcome::kFound, when};
        }
      }
    }
    previous = now;
    atEnd = now;
  }
  if (s.rise.outcome != Outcome::kFound) {
    s.rise.outcome = atStart > 0 ? Outcome::kUp : Outcome::kDown;
  }
  if (s.set.outcome != Outcome::kFound) {
    s.set.outcome = atEnd > 0 ? Outcome::kUp : Outcome::kDown;
  }
  return s;
}

class PolarDays : public testing::TestWithParam<Place> {};

// Near the poles a day can hold one event, none, or a sun that grazes the
// horizon for minutes; the markers follow the side the sun is on where the
// event would be. The scan and the search agree on every UTC day of 2026,
// at the observatory's horizon and at civil twilight.
TEST_P(PolarDays, AgreeWithAMinuteByMinuteScan) {
  const Place& p = GetParam();
  const Site site(p.lat, p.lon);
  const UtcSeconds first = UtcMidnight(2026, 1, 1);
  const SunTrack track(first - kSearchMargin, first + 365 * kSecondsPerDay + kSearchMargin);
  int markers = 0;
  for (const NamedHorizon& h : {kHorizons[0], kHorizons[2]}) {
    for (int day = 0; day < 365; ++day) {
      const UtcSeconds start = first + day * kSecondsPerDay;
      const DayEvents e = FindDayEvents(track, site, h.horizon, start, start + kSecondsPerDay);
      const Scan s = ScanDay(track, site, h.horizon, start);
      const std::string what = std::string(p.name) + " " + h.name + " day " + std::to_string(day);
      for (auto [found, scanned, name] :
           {std::tuple{e.rise, s.rise, "rise"}, std::tuple{e.set, s.set, "set"}}) {
        ASSERT_EQ(found.outcome, scanned.outcome)
            << what << " " << name << ": search " << Text(found) << ", scan " << Text(scanned);
        if (found.outcome == Outcome::kFound) {
          EXPECT_NEAR(found.when, scanned.when, 0.01) << what << " " << name;
        }
      }
      markers += (e.rise.outcome != Outcome::kFound) + (e.set.outcome != Outcome::kFound);
    }
  }
  EXPECT_GT(markers, 0) << p.name << ": no polar day or night in the year";
}

INSTANTIATE_TEST_SUITE_P(Places, PolarDays,
                         testing::Values(Place{"longyearbyen", 78.2232, 15.6267},
                                         Place{"mcmurdo", -77.85, 166.67},
                                         Place{"near_the_pole", 89.9, 0},
                                         Place{"polar_circle", 66.6, 25.8}));

TEST(FindDayEvents, RefusesADayThatEndsBeforeItStarts) {
  const UtcSeconds t = UtcMidnight(2026, 3, 1);
  const SunTrack track(t - kSearchMargin, t + kSecondsPerDay + kSearchMargin);
  EXPECT_THROW(FindDayEvents(track, Site(35, 139), kStationHorizon, t, t), std::domain_error);
  EXPECT_THROW(FindDayEvents(track, Site(35, 139), kStationHorizon, t + 1, t), std::domain_error);
}

TEST(FindDayEvents, RefusesATrackThatDoesNotCoverTheSearch) {
  const UtcSeconds t = UtcMidnight(2026, 3, 1);
  const SunTrack track(t, t + kSecondsPerDay);
  EXPECT_THROW(FindDayEvents(track, Site(35, 139), kStationHorizon, t, t + kSecondsPerDay),
               std::out_of_range);
}

// The precise horizons and the model's sines are two homes of the same
// depressions; they must name the same angles.
TEST(Conventions, DepressionsOfTheCentreAreTheModelsOwn) {
  // The model keeps the sine to seven digits, of 0.903334 degrees.
  EXPECT_NEAR(-kStationHorizon.altitude / kRadiansPerDegree,
              std::asin(solar::kHorizonSine) / kRadiansPerDegree, 5e-5);
  EXPECT_NEAR(std::sin(-kCivilTwilight.altitude), solar::kCivilTwilightSine, 5e-11);
  EXPECT_NEAR(std::sin(-kNauticalTwilight.altitude), solar::kNauticalTwilightSine, 5e-11);
  EXPECT_NEAR(std::sin(-kAstronomicalTwilight.altitude), solar::kAstronomicalTwilightSine, 5e-11);
  EXPECT_FALSE(kStationHorizon.upperLimb);
  EXPECT_TRUE(kObservatoryHorizon.upperLimb);
  // 35'08" of refraction and a semidiameter of 16'18" at 1 au: the centre
  // 51.4' below, where the model's convention takes 50'.
  EXPECT_NEAR((-kObservatoryHorizon.altitude + kSunSemidiameterAt1Au) / kRadiansPerDegree * 60,
              35 + 8 / 60.0 + 959.63 / 60, 1e-9);
}

}  // namespace
}  // namespace minasera::ephemeris
