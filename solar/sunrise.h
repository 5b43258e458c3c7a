#pragma once

#include <cstdint>
#include <string>

#include "solar/coef.h"
#include "solar/constants.h"

namespace minasera::solar {

// A sunrise or sunset time in Japan Standard Time as exactly four
// characters HHMM, each half zero-padded ("0650"). Minutes run 00-59; hours
// are not reduced at 24.
using TimeText = std::string;

// Returned instead of a time where the sun's centre never reaches the
// horizon depression on that date (|x| >= 1 in the hour-angle step): it
// stays above that depression all day, or below it all day. No station of
// the catalogue comes near this at the station table's horizon; at a
// twilight's depression it means the sun never gets that low (the twilight
// lasts the night through) or never rises that high.
inline constexpr const char* kSunUpAllDay = "****";
inline constexpr const char* kSunDownAllDay = "----";

// Every event below is taken where the sun's centre stands at a depression
// below the horizon given by its sine, horizonSine (0 < horizonSine < 1):
// kHorizonSine, the station table's, unless told otherwise, or one of the
// other sines of constants.h. The model's steps and their order are the
// same for any depression: with kHorizonSine the times are bit for bit the
// station table's.

enum class HourAngle {
  kFound,        // H was replaced by the event's hour angle
  kAboveAllDay,  // x <= -1: H left unchanged
  kBelowAllDay,  // x >= 1: H left unchanged
};

// The hour angle H (degrees, 0..~180) at which the sun's centre stands at
// the horizon depression, from the declination delta (degrees), cos of the
// latitude and P = tan(latitude) tan(delta). Leaves H as it is when the sun
// does not reach the depression that day.
// x, the cosine of that hour angle, goes to *xOut when given.
HourAngle Calhourangle(double delta, double cosPhi, double P, double& H, double* xOut = nullptr,
                       double horizonSine = kHorizonSine);

// "HHMM" from the two integers: each cut to its first two digits, a value
// below 10 gets a leading "0". Signs are not written.
TimeText Fmttime(std::int16_t hours, std::int16_t minutes);

// Sunrise and sunset of one date at one place, JST, to the minute.
// latt north positive, lonn east positive, decimal degrees. One evaluation
// of the solar position each, at 06:00 and 18:00 local mean time. Return
// kSunUpAllDay / kSunDownAllDay in polar day / night; throw Int16Overflow
// where a 16-bit step of the day count or the time leaves its range.
// The programs take both events at once (CalsunriseSunset); these single
// events stay as the model's own entries because the tests, the fuzzer and
// the benchmark hold the pair against them: a slip between the pair's
// lanes (one reading the other's guess time or sign) shows only there.
TimeText Calsunrise(const Coef& coef, std::int16_t syer, std::int16_t smon, std::int16_t sdte,
                    float latt, float lonn, double horizonSine = kHorizonSine);
TimeText Calsunset(const Coef& coef, std::int16_t syer, std::int16_t smon, std::int16_t sdte,
                   float latt, float lonn, double horizonSine = kHorizonSine);

// Both events of one date: the same texts as Calsunrise and Calsunset, and
// the same Int16Overflow where either of them would throw. The two run
// side by side, so that each one's chain of calls overlaps the other's;
// the annual table takes its days this way.
struct DayTimes {
  TimeText sunrise;
  TimeText sunset;
};
DayTimes CalsunriseSunset(const Coef& coef, std::int16_t syer, std::int16_t smon, std::int16_t sdte,
                          float latt, float lonn, double horizonSine = kHorizonSine);

// An event's time before the wrap of step 9, where the model keeps JST's
// day for Japan. The model takes a date's events at 06:00 and 18:00 local
// mean time of that date wherever the place lies, so they are the events
// of the place's own day; J, with zone hours 9, counts JST hours from
// 00:00 JST of the date, and the same hours less 9 count UTC hours from
// 00:00 UTC of the date: the event's instant, for any longitude. Only the
// wrap (J < 0 taken 24 hours on) fits Japan alone, as it moves an event
// that falls before the JST date to the end of it.
struct EventClock {
  HourAngle found = HourAngle::kFound;
  // J as step 9 computes it, unwrapped: below 0 for an event before the JST
  // date, 24 or more for one after it. 0 where found is not kFound.
  double J = 0;
  // The minute of J by steps 10 and 11, counted on from 00:00 JST of the
  // date: hours x 60 + minutes, negative before the date and 1440 or more
  // after it. Where 0 <= minutes < 1440 the text is exactly this minute's
  // HHMM. 0 where found is not kFound.
  std::int32_t minutes = 0;
};

// CalsunriseSunset's texts, and each event's clock. The texts, and the
// calls and operations that make them, are CalsunriseSunset's; the clocks
// are taken from the same J after them.
struct DayClocks {
  DayTimes texts;
  EventClock sunrise;
  EventClock sunset;
};
DayClocks CalsunriseSunsetClocks(const Coef& coef, std::int16_t syer, std::int16_t smon,
                                 std::int16_t sdte, float latt, float lonn,
                                 double horizonSine = kHorizonSine);

// The intermediate values of one call. Only the tests read them: they hold
// each step of the model (t, E, P, x, H, J) against the worked example to
// 1e-9, where a slip of an intermediate value seldom moves a minute of the
// texts, so no comparison of texts would see it. Free for the programs:
// their path passes no trace.
struct EventTrace {
  double cosPhi, D, t, E, P, x, H, J;
  std::int16_t hours, minutes;
  HourAngle hourAngle;
  TimeText text;
};
EventTrace TraceSunrise(const Coef& coef, std::int16_t syer, std::int16_t smon, std::int16_t sdte,
                        float latt, float lonn, double horizonSine = kHorizonSine);
EventTrace TraceSunset(const Coef& coef, std::int16_t syer, std::int16_t smon, std::int16_t sdte,
                       float latt, float lonn, double horizonSine = kHorizonSine);

}  // namespace minasera::solar
