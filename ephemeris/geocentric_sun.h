#pragma once

#include <array>
#include <functional>

#include "ephemeris/delta_t.h"
#include "ephemeris/instant.h"

namespace minasera::ephemeris {

// The sun seen from the Earth's centre at one instant, referred to the true
// equator and equinox of date.
struct GeocentricSun {
  // Its apparent place, in astronomical units: the direction is that of the
  // light arriving at the instant (light time, and the aberration of the
  // Earth's barycentric velocity, applied), the length its true distance.
  std::array<double, 3> position;
  // The equation of the origins, radians: the Earth rotation angle minus
  // the Greenwich apparent sidereal time. Small (-0.01 rad in 2026) and
  // never reduced, so that it can be interpolated.
  double equationOfOrigins;
};

// Delta T in seconds at a UTC instant; DeltaTAt unless a caller (a test, a
// comparison with another model) gives its own.
using DeltaTModel = std::function<double(UtcSeconds)>;

// The full chain of ERFA's routines at the instant t (UT1 taken as UTC, TT
// as UT1 + Delta T): the Earth's heliocentric and barycentric position and
// velocity (eraEpv00), the sun's place one light time earlier, annual
// aberration (eraAb), precession-nutation with frame bias, IAU 2006/2000A
// (eraPnm06a), and the CIO locator for the equation of the origins (eraS06,
// eraEors). Light deflection is left out: the sun's own field does not bend
// the light of its centre, and no other body's bends it measurably. Valid
// for the years 1900-2149 of deltaT; eraEpv00 is built for 1900-2100. Throws
// std::domain_error for an instant outside the years of the Delta T model.
// About 70 us of computation; SunTrack interpolates it.
GeocentricSun ApparentGeocentricSun(UtcSeconds t, const DeltaTModel& deltaT = DeltaTAt);

}  // namespace minasera::ephemeris
