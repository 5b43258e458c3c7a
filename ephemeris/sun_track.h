#pragma once

#include <vector>

#include "ephemeris/geocentric_sun.h"
#include "ephemeris/instant.h"

namespace minasera::ephemeris {

// The geocentric sun over a span of time, for the many evaluations an event
// search makes: ApparentGeocentricSun at every 0h UTC from the day before
// the span to two days after it, and between them the four-point Lagrange
// interpolation of the nodes around the instant. The sun's place and the
// equation of the origins are smooth over days (their fastest terms, the
// Earth's monthly swing about the Earth-Moon barycentre and the
// short-period nutation, have periods of 5 days and more), so the
// interpolated place stays within 0.002" and 1e-8 au of the full chain's,
// which moves an event by 0.2 ms at most; the tests hold it to that. The
// nodes do not depend on the observer: one track serves every place.
class SunTrack {
 public:
  // The span [from, to]; from <= to, both within the years of the Delta T
  // model with a day to spare (else std::domain_error, as from
  // ApparentGeocentricSun).
  SunTrack(UtcSeconds from, UtcSeconds to, const DeltaTModel& deltaT = DeltaTAt);

  // The sun at t, from <= t <= to (else std::out_of_range).
  GeocentricSun At(UtcSeconds t) const;

  UtcSeconds From() const { return from_; }
  UtcSeconds To() const { return to_; }

 private:
  UtcSeconds from_;
  UtcSeconds to_;
  UtcSeconds firstNode_;
  std::vector<GeocentricSun> nodes_;
};

}  // namespace minasera::ephemeris
