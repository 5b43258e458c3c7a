#pragma once

#include <array>

#include "ephemeris/geocentric_sun.h"
#include "ephemeris/instant.h"
#include "ephemeris/sun_track.h"

namespace minasera::ephemeris {

// The sun's centre as seen from a place.
struct SunSeen {
  double altitude;  // radians above the horizon plane, geometric: no refraction
  double distance;  // astronomical units, from the place
};

// A place on the WGS84 ellipsoid at sea level (height 0), its horizon the
// plane normal to the ellipsoid there; an eye at sea level has no dip.
class Site {
 public:
  // Geodetic latitude -90..90 (north positive) and longitude -180..180
  // (east positive), degrees; anything else, NaN included, throws
  // std::domain_error.
  Site(double latitudeDegrees, double longitudeDegrees);

  // The sun at t, topocentric: the geocentric sun turned by the Greenwich
  // apparent sidereal time (Earth rotation angle, eraEra00, less the
  // equation of the origins), the place's position taken off (parallax, up
  // to 8.8"), and the aberration of the place's rotation about the axis
  // (up to 0.32") applied. Polar motion (under 0.5") is neglected, as is
  // UT1 - UTC (see instant.h).
  SunSeen See(const GeocentricSun& sun, UtcSeconds t) const;
  SunSeen See(const SunTrack& track, UtcSeconds t) const { return See(track.At(t), t); }

 private:
  std::array<double, 3> position_;  // astronomical units, Earth-fixed
  std::array<double, 3> up_;        // unit normal of the ellipsoid
  std::array<double, 3> velocityOverC_;
};

}  // namespace minasera::ephemeris
