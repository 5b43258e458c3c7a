#include "solar/sunrise.h"

#include <cmath>
#include <cstdlib>
#include <utility>

#include "solar/constants.h"
#include "solar/int.h"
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
  TimeText text(4, '0');
  auto half = [&text](std::size_t at, std::int16_t v) {
    int n = std::abs(static_cast<int>(v));
    // the first two of the digits: drop trailing ones beyond two
    while (n >= 100) {
      n /= 10;
    }
    text[at] = n >= 10 ? static_cast<char>('0' + n / 10) : '0';
    text[at + 1] = static_cast<char>('0' + n % 10);
  };
  half(0, hours);
  half(2, minutes);
  return text;
}

namespace {

// One event; the intermediate values go to *trace when it is given. The
// hot path passes none, so that the compiler keeps them in registers.
TimeText Event(const Coef& coef, std::int16_t syer, std::int16_t smon, std::int16_t sdte,
               float latt, float lonn, bool sunset, EventTrace* trace) {
  const double cosPhi = std::cos(K * static_cast<double>(latt));
  const double D = Caldaynum(syer, smon, sdte);
  const double t = (sunset ? kSunsetGuessHours : kSunriseGuessHours) - lonn / kDegreesPerHour;
  const SolarPosition p = Calsunpos(coef, D, t, syer, lonn);
  double H = p.LHA;
  double E = p.GHA / kDegreesPerHour - t - 12;
  // undoes the wrap of GHA at 360 degrees
  if (E <= -23) {
    E = E + 24;
  }
  const double P = std::tan(K * static_cast<double>(latt)) * std::tan(K * p.delta);
  double x = 0;
  const HourAngle found = Calhourangle(p.delta, cosPhi, P, H, &x);
  double J = 0;
  std::int16_t hours = 0;
  std::int16_t minutes = 0;
  TimeText text;
  if (found != HourAngle::kFound) {
    text = found == HourAngle::kAboveAllDay ? kSunUpAllDay : kSunDownAllDay;
  } else {
    if (sunset) {
      H = -H;
    }
    J = 12 - H / kDegreesPerHour - E - lonn / kDegreesPerHour + kZoneHours;
    if (J < 0) {
      J = J + 24;
    }
    hours = WholeToInt16(Int(J), "hours");
    minutes = WholeToInt16(Int((J - hours) * 60 + 0.5), "minutes");
    while (minutes > 59) {
      minutes = CheckedInt16(minutes - 60, "minutes");
      hours = CheckedInt16(static_cast<long long>(hours) + 1, "hours");
    }
    text = Fmttime(hours, minutes);
  }
  if (trace != nullptr) {
    *trace = EventTrace{cosPhi, D, t, E, P, x, H, J, hours, minutes, found, text};
  }
  return text;
}

}  // namespace

EventTrace TraceSunrise(const Coef& coef, std::int16_t syer, std::int16_t smon, std::int16_t sdte,
                        float latt, float lonn) {
  EventTrace e;
  Event(coef, syer, smon, sdte, latt, lonn, false, &e);
  return e;
}

EventTrace TraceSunset(const Coef& coef, std::int16_t syer, std::int16_t smon, std::int16_t sdte,
                       float latt, float lonn) {
  EventTrace e;
  Event(coef, syer, smon, sdte, latt, lonn, true, &e);
  return e;
}

TimeText Calsunrise(const Coef& coef, std::int16_t syer, std::int16_t smon, std::int16_t sdte,
                    float latt, float lonn) {
  return Event(coef, syer, smon, sdte, latt, lonn, false, nullptr);
}

TimeText Calsunset(const Coef& coef, std::int16_t syer, std::int16_t smon, std::int16_t sdte,
                   float latt, float lonn) {
  return Event(coef, syer, smon, sdte, latt, lonn, true, nullptr);
}

}  // namespace minasera::solar
