#include "ephemeris/geocentric_sun.h"

#include <erfa.h>
#include <erfam.h>

#include <cmath>

namespace minasera::ephemeris {

GeocentricSun ApparentGeocentricSun(UtcSeconds t, const DeltaTModel& deltaT) {
  const TwoPartDate tt = TwoPartOf(t, deltaT(t));
  double pvh[2][3];
  double pvb[2][3];
  // A status of 1 means a date outside 1900-2100, where the series still
  // holds to a few times its stated accuracy; the range is Delta T's to keep.
  eraEpv00(tt.jd1, tt.jd2, pvh, pvb);

  // The sun's barycentric velocity (AU/day): it has moved on by the time
  // its light, which left one light time ago, arrives.
  double sunVelocity[3];
  eraPmp(pvb[1], pvh[1], sunVelocity);
  double toSun[3];
  eraSxp(-1, pvh[0], toSun);
  const double lightDays = eraPm(toSun) * ERFA_AULT / ERFA_DAYSEC;
  double retarded[3];
  eraPpsp(toSun, -lightDays, sunVelocity, retarded);

  double distance = 0;
  double direction[3];
  eraPn(retarded, &distance, direction);
  double velocity[3];
  eraSxp(ERFA_AULT / ERFA_DAYSEC, pvb[1], velocity);
  const double bm1 = std::sqrt(1 - eraPm(velocity) * eraPm(velocity));
  double apparent[3];
  eraAb(direction, velocity, distance, bm1, apparent);

  double rnpb[3][3];
  eraPnm06a(tt.jd1, tt.jd2, rnpb);
  double ofDate[3];
  eraRxp(rnpb, apparent, ofDate);

  double x = 0;
  double y = 0;
  eraBpn2xy(rnpb, &x, &y);
  const double s = eraS06(tt.jd1, tt.jd2, x, y);

  GeocentricSun sun{};
  for (int i = 0; i < 3; ++i) {
    sun.position[static_cast<std::size_t>(i)] = ofDate[i] * distance;
  }
  sun.equationOfOrigins = eraEors(rnpb, s);
  return sun;
}

}  // namespace minasera::ephemeris
