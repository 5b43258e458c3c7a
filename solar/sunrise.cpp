#include "solar/sunrise.h"

#include <cmath>
#include <cstdlib>
#include <utility>

#include "solar/constants.h"
#include "solar/int16.h"
#include "solar/sunpos.h"

namespace minasera::solar {

HourAngle Calhourangle(double delta, double cosPhi, double P, double& H, double* xOut) {
  const double x = -(kHorizonSine / cosPhi / std::cos(K * delta) + P);
  if (xOut != nullptr) {
    *xOut = x;
  }
  if (std::fabs(x) < 1) {
    // arc cosine from the arc tangent, with the right angle the model uses
    H = (kRightAngle - std::atan(x / std::sqrt(1 - x * x))) / K;
    return HourAngle::kFound;
  }
  return x <= -1 ? HourAngle::kAboveAllDay : HourAngle::kBelowAllDay;
}

TimeText Fmttime(std::int16_t hours, std::int16_t minutes) {
  auto half = [](std::int16_t v) {
    std::string digits = std::to_string(std::abs(static_cast<int>(v)));
    digits.resize(std::min<std::size_t>(digits.size(), 2));
    if (digits.size() < 2) {
      digits.insert(digits.begin(), '0');
    }
    return digits;
  };
  return half(hours) + half(minutes);
}

namespace {

EventTrace Event(const Coef& coef, std::int16_t syer, std::int16_t smon, std::int16_t sdte,
                 float latt, float lonn, bool sunset) {
  EventTrace e{};
  e.cosPhi = std::cos(K * static_cast<double>(latt));
  e.D = Caldaynum(syer, smon, sdte);
  e.t = (sunset ? kSunsetGuessHours : kSunriseGuessHours) - lonn / kDegreesPerHour;
  const SolarPosition p = Calsunpos(coef, e.D, e.t, syer, lonn);
  e.H = p.LHA;
  e.E = p.GHA / kDegreesPerHour - e.t - 12;
  // undoes the wrap of GHA at 360 degrees
  if (e.E <= -23) {
    e.E = e.E + 24;
  }
  e.P = std::tan(K * static_cast<double>(latt)) * std::tan(K * p.delta);
  e.hourAngle = Calhourangle(p.delta, e.cosPhi, e.P, e.H, &e.x);
  if (e.hourAngle != HourAngle::kFound) {
    e.text = e.hourAngle == HourAngle::kAboveAllDay ? kSunUpAllDay : kSunDownAllDay;
    return e;
  }
  if (sunset) {
    e.H = -e.H;
  }
  e.J = 12 - e.H / kDegreesPerHour - e.E - lonn / kDegreesPerHour + kZoneHours;
  if (e.J < 0) {
    e.J = e.J + 24;
  }
  const double hoursFloor = std::floor(e.J);
  e.hours = RoundToInt16(hoursFloor, "hours");
  e.minutes = RoundToInt16(std::floor((e.J - e.hours) * 60 + 0.5), "minutes");
  while (e.minutes > 59) {
    e.minutes = CheckedInt16(e.minutes - 60, "minutes");
    e.hours = CheckedInt16(static_cast<long long>(e.hours) + 1, "hours");
  }
  e.text = Fmttime(e.hours, e.minutes);
  return e;
}

}  // namespace

EventTrace TraceSunrise(const Coef& coef, std::int16_t syer, std::int16_t smon,
                        std::int16_t sdte, float latt, float lonn) {
  return Event(coef, syer, smon, sdte, latt, lonn, false);
}

EventTrace TraceSunset(const Coef& coef, std::int16_t syer, std::int16_t smon, std::int16_t sdte,
                       float latt, float lonn) {
  return Event(coef, syer, smon, sdte, latt, lonn, true);
}

TimeText Calsunrise(const Coef& coef, std::int16_t syer, std::int16_t smon, std::int16_t sdte,
                    float latt, float lonn) {
  return std::move(Event(coef, syer, smon, sdte, latt, lonn, false).text);
}

TimeText Calsunset(const Coef& coef, std::int16_t syer, std::int16_t smon, std::int16_t sdte,
                   float latt, float lonn) {
  return std::move(Event(coef, syer, smon, sdte, latt, lonn, true).text);
}

}  // namespace minasera::solar
