#include "ephemeris/site.h"

#include <erfa.h>
#include <erfam.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace minasera::ephemeris {

namespace {

// The rate of the Earth rotation angle, radians per second of UT1: the
// factor 1.00273781191135448 of its definition (IERS Conventions 2010,
// eq. 5.15, as in eraEra00), per day of 86,400 s.
constexpr double kEarthRotationRate = 1.00273781191135448 * ERFA_D2PI / ERFA_DAYSEC;

}  // namespace

Site::Site(double latitudeDegrees, double longitudeDegrees) {
  if (!(latitudeDegrees >= -90 && latitudeDegrees <= 90) ||
      !(longitudeDegrees >= -180 && longitudeDegrees <= 180)) {
    throw std::domain_error("Site: latitude must be -90..90 and longitude -180..180 degrees");
  }
  const double phi = latitudeDegrees * ERFA_DD2R;
  const double lambda = longitudeDegrees * ERFA_DD2R;
  double xyz[3];
  eraGd2gc(ERFA_WGS84, lambda, phi, 0, xyz);
  for (std::size_t i = 0; i < 3; ++i) {
    position_[i] = xyz[i] / ERFA_DAU;
  }
  up_ = {std::cos(phi) * std::cos(lambda), std::cos(phi) * std::sin(lambda), std::sin(phi)};
  // The place's velocity about the axis, in units of the speed of light.
  const double toC = kEarthRotationRate * ERFA_AULT;
  velocityOverC_ = {-position_[1] * toC, position_[0] * toC, 0};
}

SunSeen Site::See(const GeocentricSun& sun, UtcSeconds t) const {
  const TwoPartDate ut1 = TwoPartOf(t);
  const double gast = eraEra00(ut1.jd1, ut1.jd2) - sun.equationOfOrigins;
  const double c = std::cos(gast);
  const double s = std::sin(gast);
  const std::array<double, 3>& x = sun.position;
  // Earth-fixed: the frame of date turned about its pole by the sidereal time.
  const std::array<double, 3> fixed = {c * x[0] + s * x[1], -s * x[0] + c * x[1], x[2]};
  std::array<double, 3> d;
  for (std::size_t i = 0; i < 3; ++i) {
    d[i] = fixed[i] - position_[i];
  }
  const double distance = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
  std::array<double, 3> p;
  double pb = 0;
  for (std::size_t i = 0; i < 3; ++i) {
    p[i] = d[i] / distance;
    pb += p[i] * velocityOverC_[i];
  }
  // The first-order aberration of the place's own motion; its second order
  // is 1e-12 rad.
  double norm = 0;
  for (std::size_t i = 0; i < 3; ++i) {
    p[i] += velocityOverC_[i] - pb * p[i];
    norm += p[i] * p[i];
  }
  const double sinAltitude = (p[0] * up_[0] + p[1] * up_[1] + p[2] * up_[2]) / std::sqrt(norm);
  // rounding can take the sine of the zenith a bit past 1
  return {std::asin(std::clamp(sinAltitude, -1.0, 1.0)), distance};
}

}  // namespace minasera::ephemeris
