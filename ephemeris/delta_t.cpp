#include "ephemeris/delta_t.h"

#include <chrono>
#include <cmath>
#include <stdexcept>

namespace minasera::ephemeris {

double DeltaTSeconds(double y) {
  if (!(y >= 1900 && y < 2150)) {
    throw std::domain_error("Delta T: the year is outside 1900-2150");
  }
  if (y < 1920) {
    const double t = y - 1900;
    return -2.79 + t * (1.494119 + t * (-0.0598939 + t * (0.0061966 + t * -0.000197)));
  }
  if (y < 1941) {
    const double t = y - 1920;
    return 21.20 + t * (0.84493 + t * (-0.076100 + t * 0.0020936));
  }
  if (y < 1961) {
    const double t = y - 1950;
    return 29.07 + t * (0.407 + t * (-1 / 233.0 + t / 2547.0));
  }
  if (y < 1986) {
    const double t = y - 1975;
    return 45.45 + t * (1.067 + t * (-1 / 260.0 + t * (-1 / 718.0)));
  }
  if (y < 2005) {
    const double t = y - 2000;
    return 63.86 +
           t * (0.3345 + t * (-0.060374 + t * (0.0017275 + t * (0.000651814 + t * 0.00002373599))));
  }
  if (y < 2050) {
    const double t = y - 2000;
    return 62.92 + t * (0.32217 + t * 0.005589);
  }
  const double u = (y - 1820) / 100;
  return -20 + 32 * u * u - 0.5628 * (2150 - y);
}

double DecimalYear(UtcSeconds t) {
  using std::chrono::days;
  using std::chrono::sys_days;
  using std::chrono::year;
  using std::chrono::year_month_day;
  // a day number far past any calendar would not fit the day count
  if (!(std::fabs(t) < 1e15)) {
    throw std::domain_error("Delta T: the instant is not a date");
  }
  const double day = std::floor(t / kSecondsPerDay);
  const sys_days d{days{static_cast<long>(day)}};
  const year y = year_month_day{d}.year();
  const double start = static_cast<double>(sys_days{y / 1 / 1}.time_since_epoch().count());
  const double end =
      static_cast<double>(sys_days{(y + std::chrono::years{1}) / 1 / 1}.time_since_epoch().count());
  return static_cast<int>(y) + (t / kSecondsPerDay - start) / (end - start);
}

double DeltaTAt(UtcSeconds t) {
  return DeltaTSeconds(DecimalYear(t));
}

}  // namespace minasera::ephemeris
