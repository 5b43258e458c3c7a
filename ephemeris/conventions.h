#pragma once

#include <numbers>

namespace minasera::ephemeris {

// Where an event is taken: the instant at which the sun's centre, or its
// upper limb, stands at a geometric altitude (no refraction is computed;
// a convention's allowance for it is part of the altitude).
struct EventHorizon {
  double altitude;  // radians, negative below the horizon plane
  // The upper limb instead of the centre: the centre stands lower by the
  // sun's apparent semidiameter at that moment, kSunSemidiameterAt1Au over
  // its distance in astronomical units.
  bool upperLimb = false;
};

inline constexpr double kRadiansPerDegree = std::numbers::pi / 180;
inline constexpr double kRadiansPerArcsecond = kRadiansPerDegree / 3600;

// The sun's semidiameter seen from 1 au: 959.63", the solar radius of the
// Astronomical Almanac (696,000 km).
inline constexpr double kSunSemidiameterAt1Au = 959.63 * kRadiansPerArcsecond;

// The horizontal refraction the National Astronomical Observatory of Japan
// takes for its sunrise and sunset times: 35'08".
inline constexpr double kObservatoryRefraction = (35 * 60 + 8) * kRadiansPerArcsecond;

// The observatory's sunrise and sunset: the upper limb on the horizon of an
// eye at sea level, raised by the horizontal refraction.
inline constexpr EventHorizon kObservatoryHorizon{-kObservatoryRefraction, true};

// The station table's sunrise and sunset: the centre 0.9033 degrees below
// the horizon, its allowance for semidiameter, refraction and the dip of an
// eye 15 ft above the sea in one figure.
inline constexpr EventHorizon kStationHorizon{-0.9033 * kRadiansPerDegree, false};

// The begin and end of civil, nautical and astronomical twilight: the
// centre 6, 12 and 18 degrees below, with no refraction.
inline constexpr EventHorizon kCivilTwilight{-6 * kRadiansPerDegree, false};
inline constexpr EventHorizon kNauticalTwilight{-12 * kRadiansPerDegree, false};
inline constexpr EventHorizon kAstronomicalTwilight{-18 * kRadiansPerDegree, false};

}  // namespace minasera::ephemeris
