#include "solar/sunrise.h"

#include <array>
#include <cmath>
#include <cstdlib>
#include <utility>

#include "solar/constants.h"
#include "solar/int.h"
#include "solar/int16.h"
#include "solar/sunpos.h"

namespace minasera::solar {
namespace {

template <std::size_t N>
std::array<HourAngle, N> CalhourangleLanes(const Lanes<N>& delta, const Lanes<N>& cosPhi,
                                           const Lanes<N>& P, Lanes<N>& H, Lanes<N>& x,
                                           double horizonSine) {
  for (std::size_t k = 0; k < N; ++k) {
    x[k] = -(horizonSine / cosPhi[k] / std::cos(K * delta[k]) + P[k]);
  }
  std::array<HourAngle, N> found;
  for (std::size_t k = 0; k < N; ++k) {
    if (std::fabs(x[k]) < 1) {
      // arc cosine from the arc tangent, with the right angle the model uses
      H[k] = (kRightAngle - std::atan(x[k] / std::sqrt(1 - x[k] * x[k]))) / K;
      found[k] = HourAngle::kFound;
    } else {
      found[k] = x[k] <= -1 ? HourAngle::kAboveAllDay : HourAngle::kBelowAllDay;
    }
  }
  return found;
}

}  // namespace

HourAngle Calhourangle(double delta, double cosPhi, double P, double& H, double* xOut,
                       double horizonSine) {
  Lanes<1> h{H};
  Lanes<1> x{};
  const HourAngle found = CalhourangleLanes<1>({delta}, {cosPhi}, {P}, h, x, horizonSine)[0];
  H = h[0];
  if (xOut != nullptr) {
    *xOut = x[0];
  }
  return found;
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

// Steps 10 and 11 on J: hours x 60 + minutes.
std::int32_t MinuteOf(double J) {
  std::int16_t hours = WholeToInt16(Int(J), "hours");
  std::int16_t minutes = WholeToInt16(Int((J - hours) * 60 + 0.5), "minutes");
  while (minutes > 59) {
    minutes = CheckedInt16(minutes - 60, "minutes");
    hours = CheckedInt16(static_cast<long long>(hours) + 1, "hours");
  }
  return static_cast<std::int32_t>(hours) * 60 + minutes;
}

// The events of one date: lane k is the sunset when sunset[k], else the
// sunrise. Each lane makes the calls and operations of one Calsunrise or
// Calsunset in its order; the intermediate values go to *trace and each
// event's clock to *clocks when they are given. The hot path passes
// neither, so that the values stay in registers.
template <std::size_t N>
std::array<TimeText, N> Events(const Coef& coef, std::int16_t syer, std::int16_t smon,
                               std::int16_t sdte, float latt, float lonn, double horizonSine,
                               const std::array<bool, N>& sunset, std::array<EventTrace, N>* trace,
                               std::array<EventClock, N>* clocks = nullptr) {
  // The lanes share the date, and the day count depends on nothing else.
  // The library calls on the latitude stay one per event, as the model
  // makes them: a lane costs what a single event costs, which is what the
  // benchmark's floor measures.
  const double Dday = Caldaynum(syer, smon, sdte);
  Lanes<N> cosPhi, D, t;
  for (std::size_t k = 0; k < N; ++k) {
    cosPhi[k] = std::cos(K * static_cast<double>(latt));
    D[k] = Dday;
    t[k] = (sunset[k] ? kSunsetGuessHours : kSunriseGuessHours) - lonn / kDegreesPerHour;
  }
  const std::array<SolarPosition, N> p = CalsunposLanes<N>(coef, D, t, syer, lonn);
  Lanes<N> H, E, P, delta, x;
  for (std::size_t k = 0; k < N; ++k) {
    H[k] = p[k].LHA;
    delta[k] = p[k].delta;
    E[k] = p[k].GHA / kDegreesPerHour - t[k] - 12;
    // undoes the wrap of GHA at 360 degrees
    if (E[k] <= -23) {
      E[k] = E[k] + 24;
    }
    P[k] = std::tan(K * static_cast<double>(latt)) * std::tan(K * delta[k]);
  }
  const std::array<HourAngle, N> found = CalhourangleLanes<N>(delta, cosPhi, P, H, x, horizonSine);
  std::array<TimeText, N> text;
  for (std::size_t k = 0; k < N; ++k) {
    double J = 0;
    std::int16_t hours = 0;
    std::int16_t minutes = 0;
    if (found[k] != HourAngle::kFound) {
      text[k] = found[k] == HourAngle::kAboveAllDay ? kSunUpAllDay : kSunDownAllDay;
      if (clocks != nullptr) {
        (*clocks)[k] = EventClock{found[k], 0, 0};
      }
    } else {
      if (sunset[k]) {
        H[k] = -H[k];
      }
      J = 12 - H[k] / kDegreesPerHour - E[k] - lonn / kDegreesPerHour + kZoneHours;
      const double unwrapped = J;
      if (J < 0) {
        J = J + 24;
      }
      hours = WholeToInt16(Int(J), "hours");
      minutes = WholeToInt16(Int((J - hours) * 60 + 0.5), "minutes");
      while (minutes > 59) {
        minutes = CheckedInt16(minutes - 60, "minutes");
        hours = CheckedInt16(static_cast<long long>(hours) + 1, "hours");
      }
      text[k] = Fmttime(hours, minutes);
      if (clocks != nullptr) {
        // Unwrapped, J is the text's own J, and so is its minute.
        (*clocks)[k] = EventClock{
            found[k], unwrapped,
            unwrapped == J ? static_cast<std::int32_t>(hours) * 60 + minutes : MinuteOf(unwrapped)};
      }
    }
    if (trace != nullptr) {
      (*trace)[k] = EventTrace{cosPhi[k], D[k], t[k],  E[k],    P[k],     x[k],
                               H[k],      J,    hours, minutes, found[k], text[k]};
    }
  }
  return text;
}

}  // namespace

EventTrace TraceSunrise(const Coef& coef, std::int16_t syer, std::int16_t smon, std::int16_t sdte,
                        float latt, float lonn, double horizonSine) {
  std::array<EventTrace, 1> e;
  Events<1>(coef, syer, smon, sdte, latt, lonn, horizonSine, {false}, &e);
  return e[0];
}

EventTrace TraceSunset(const Coef& coef, std::int16_t syer, std::int16_t smon, std::int16_t sdte,
                       float latt, float lonn, double horizonSine) {
  std::array<EventTrace, 1> e;
  Events<1>(coef, syer, smon, sdte, latt, lonn, horizonSine, {true}, &e);
  return e[0];
}

TimeText Calsunrise(const Coef& coef, std::int16_t syer, std::int16_t smon, std::int16_t sdte,
                    float latt, float lonn, double horizonSine) {
  return std::move(Events<1>(coef, syer, smon, sdte, latt, lonn, horizonSine, {false}, nullptr)[0]);
}

TimeText Calsunset(const Coef& coef, std::int16_t syer, std::int16_t smon, std::int16_t sdte,
                   float latt, float lonn, double horizonSine) {
  return std::move(Events<1>(coef, syer, smon, sdte, latt, lonn, horizonSine, {true}, nullptr)[0]);
}

DayTimes CalsunriseSunset(const Coef& coef, std::int16_t syer, std::int16_t smon, std::int16_t sdte,
                          float latt, float lonn, double horizonSine) {
  std::array<TimeText, 2> t =
      Events<2>(coef, syer, smon, sdte, latt, lonn, horizonSine, {false, true}, nullptr);
  return {std::move(t[0]), std::move(t[1])};
}

DayClocks CalsunriseSunsetClocks(const Coef& coef, std::int16_t syer, std::int16_t smon,
                                 std::int16_t sdte, float latt, float lonn, double horizonSine) {
  std::array<EventClock, 2> clocks;
  std::array<TimeText, 2> t =
      Events<2>(coef, syer, smon, sdte, latt, lonn, horizonSine, {false, true}, nullptr, &clocks);
  return {{std::move(t[0]), std::move(t[1])}, clocks[0], clocks[1]};
}

}  // namespace minasera::solar
