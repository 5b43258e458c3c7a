#pragma once

#include <optional>
#include <vector>

#include "solar/coef.h"
#include "zones/instant.h"

namespace minasera::zones {

// The depressions a place's events are taken at (sines, see
// solar/constants.h): sunrise and sunset at horizonSine, and dawn and dusk,
// as the sunrise and sunset of the twilight's depression, when twilightSine
// is given.
struct Depressions {
  double horizonSine = 0;
  std::optional<double> twilightSine;
};

// The place's own days first to last as the station table's closed-form
// model gives them: each date's events as solar::CalsunriseSunsetClocks
// computes them, each instant from its unwrapped J (EventClock), so right
// for any longitude; the minute is the model's own. latitude -90..90,
// longitude -180..180, decimal degrees as singles; dates whose years lie
// within 1900..2100, as the days around 1901..2099 do. Throws
// solar::Int16Overflow where the model does.
std::vector<OwnDay> ModelDays(const solar::Coef& coef, float latitude, float longitude,
                              const Depressions& depressions, Date first, Date last);

}  // namespace minasera::zones
