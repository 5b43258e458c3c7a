#pragma once

#include "solar/coef.h"

namespace bench {

// The model's transcendental calls for one event (36: sin, cos, tan, atan,
// sqrt as the model makes them, on arguments of the same size) and almost
// nothing else: the floor a station-year is measured against.
double FloorEvent(const minasera::solar::Coef& coef, double Tp, double lat);

}  // namespace bench
