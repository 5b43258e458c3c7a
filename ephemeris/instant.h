#pragma once

#include <chrono>

namespace minasera::ephemeris {

// A UTC instant: seconds since 1970-01-01T00:00:00 UTC, each day counted as
// 86,400 s, as POSIX time counts them (a leap second is not counted; the
// instants around one are off by it for that second only). Taken as UT1
// too: UT1 - UTC stays under 0.9 s while leap seconds are kept, and is
// neglected, which moves an event by as much at most.
using UtcSeconds = double;

inline constexpr double kSecondsPerDay = 86400;

// The instant 0h UTC that begins a date of the proleptic Gregorian calendar.
inline UtcSeconds UtcMidnight(int year, unsigned month, unsigned day) {
  const std::chrono::sys_days d{std::chrono::year{year} / std::chrono::month{month} /
                                std::chrono::day{day}};
  return static_cast<double>(d.time_since_epoch().count()) * kSecondsPerDay;
}

// An instant as the two-part Julian date ERFA takes: J2000.0's day number
// and the days from it, so that the second part stays small and keeps the
// precision of the first.
struct TwoPartDate {
  double jd1;
  double jd2;
};

// 2000-01-01T12:00:00, the epoch J2000.0 (JD 2451545.0), in POSIX seconds.
inline constexpr double kJ2000Seconds = 946728000;
inline constexpr double kJ2000Day = 2451545.0;

inline TwoPartDate TwoPartOf(UtcSeconds t, double addSeconds = 0) {
  return {kJ2000Day, (t - kJ2000Seconds + addSeconds) / kSecondsPerDay};
}

}  // namespace minasera::ephemeris
