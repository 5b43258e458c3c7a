#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "solar/coef.h"

namespace minasera::solar {

// One evaluation of the solar position model. Angles in degrees.
struct SolarPosition {
  double T;       // Julian years of Universal Time since 1975 January 0.0 UT
  double Tprime;  // the same instant on the uniform time scale
  double eps;     // obliquity of the ecliptic
  double theta;   // Greenwich sidereal time, [0, 360)
  double L;       // apparent ecliptic longitude, [0, 360)
  double alpha;   // right ascension, [0, 360]
  double GHA;     // Greenwich hour angle theta - alpha, [0, 360)
  double LHA;     // local hour angle GHA + longitude (east positive), not reduced
  double delta;   // declination
};

// Days from the epoch (1975 January 0.0 UT) to 0h of the date; an integral
// double. Every year with (syer - 1900) divisible by 4 counts as a leap year,
// which matches the calendar from 1901 to 2099. sdte is not checked against
// the month length: 29 February of a common year gives the day of 1 March.
// Throws Int16Overflow where syer - 1900, smon + 7 or smon x 31 leaves the
// 16-bit range.
double Caldaynum(std::int16_t syer, std::int16_t smon, std::int16_t sdte);

// Solar position at t hours of Universal Time after 0h of day D (t may be
// negative or above 24). syer is the year of D; lonn (east positive) enters
// LHA only. Pure: reads only its arguments and coef.
SolarPosition Calsunpos(const Coef& coef, double D, double t, std::int16_t syer, float lonn);

template <std::size_t N>
using Lanes = std::array<double, N>;

// Calsunpos at N instants of the year syer at once. Each lane makes the
// calls and operations of Calsunpos in its order and gets the same bits;
// the lanes only take their steps side by side, so that the latency of one
// lane's chain of calls overlaps the other's. Built for N = 1 and 2.
template <std::size_t N>
std::array<SolarPosition, N> CalsunposLanes(const Coef& coef, const Lanes<N>& D, const Lanes<N>& t,
                                            std::int16_t syer, float lonn);

}  // namespace minasera::solar
