#pragma once

#include <array>
#include <cstddef>

#include "solar/coef.h"

namespace bench {

// The model's transcendental calls for one event (36: sin, cos, tan, atan,
// sqrt as the model makes them, on arguments of the same size) and almost
// nothing else: the floor a station-year is measured against.
double FloorEvent(const minasera::solar::Coef& coef, double Tp, double lat);

// The same calls for two events taken side by side, step by step, as the
// model takes a day's sunrise and sunset: the floor for the paired path.
std::array<double, 2> FloorEventPair(const minasera::solar::Coef& coef,
                                     const std::array<double, 2>& Tp,
                                     const std::array<double, 2>& lat);

}  // namespace bench
