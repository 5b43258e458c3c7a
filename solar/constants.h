#pragma once

// Constants of the solar model. Every one is a double unless noted; the
// truncated values are part of the model and must not be "improved": the
// published times depend on them to the last bit.

namespace minasera::solar {

// Degree-to-radian factor with pi truncated to 3.14159 (8.4e-7 relative
// below pi/180). Every degree angle is multiplied by it before sin/cos/tan,
// every arc tangent in radians is divided by it.
inline constexpr double K = 3.14159 / 180;

// Sine of the depression of the sun's centre at sunrise and sunset
// (0.9033 degrees below the horizon), the same for every station: the
// station table's horizon, the model's default.
inline constexpr double kHorizonSine = 0.01576549;

// Sines of the other depressions of the sun's centre the tool can take
// events at, to ten significant digits:
// the observatory's convention, the upper limb on a sea-level horizon with
// the centre 50' (0.8333 degrees) below, no dip for an eye at sea level;
inline constexpr double kObservatoryHorizonSine = 0.01454389765;
// the begin and end of civil, nautical and astronomical twilight, the
// centre 6, 12 and 18 degrees below.
inline constexpr double kCivilTwilightSine = 0.1045284633;
inline constexpr double kNauticalTwilightSine = 0.2079116908;
inline constexpr double kAstronomicalTwilightSine = 0.3090169944;

// Right angle in radians as the model truncates it, for the arc cosine.
inline constexpr double kRightAngle = 1.5708;

// Japan Standard Time minus Universal Time, hours.
inline constexpr double kZoneHours = 9;

// First guesses of the events in local mean time, hours.
inline constexpr double kSunriseGuessHours = 6;
inline constexpr double kSunsetGuessHours = 18;

// Degrees of hour angle or longitude per hour.
inline constexpr double kDegreesPerHour = 15;

// Julian year in days, and in hours (365.25 x 24).
inline constexpr double kDaysPerYear = 365.25;
inline constexpr double kHoursPerYear = 8766;

// Days from 1900 January 0 (as the day count forms it) to the epoch
// 1975 January 0.0 UT.
inline constexpr double kEpochOffsetDays = 27424;

}  // namespace minasera::solar
