#include "ephemeris/events.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <vector>

namespace minasera::ephemeris {

namespace {

constexpr double kLongestStep = 3600;
// Turns of the height within this band of the horizon are looked at.
constexpr double kTurnBand = 4 * kRadiansPerDegree;
constexpr double kRootTolerance = 1e-3;
constexpr double kTurnTolerance = 1;

struct Sample {
  double t;  // seconds after the day's start
  double h;  // radians above the horizon
};

bool Up(double h) {
  return h > 0;
}

// Brent's method (R. P. Brent, Algorithms for Minimization without
// Derivatives, 1973, ch. 4) on [a, b], where f changes sign.
template <typename F>
double Root(const F& f, Sample lo, Sample hi) {
  double a = lo.t, fa = lo.h, b = hi.t, fb = hi.h;
  if (fa == 0) {
    return a;
  }
  if (fb == 0) {
    return b;
  }
  double c = a, fc = fa, d = b - a, e = d;
  for (int i = 0; i < 200; ++i) {
    if ((fb > 0) == (fc > 0)) {
      c = a;
      fc = fa;
      d = e = b - a;
    }
    if (std::fabs(fc) < std::fabs(fb)) {
      a = b;
      b = c;
      c = a;
      fa = fb;
      fb = fc;
      fc = fa;
    }
    const double tol =
        2 * std::numeric_limits<double>::epsilon() * std::fabs(b) + 0.5 * kRootTolerance;
    const double m = 0.5 * (c - b);
    if (std::fabs(m) <= tol || fb == 0) {
      return b;
    }
    if (std::fabs(e) >= tol && std::fabs(fa) > std::fabs(fb)) {
      // inverse quadratic interpolation, or the secant when two points agree
      const double s = fb / fa;
      double p = 0;
      double q = 0;
      if (a == c) {
        p = 2 * m * s;
        q = 1 - s;
      } else {
        const double r = fb / fc;
        const double qa = fa / fc;
        p = s * (2 * m * qa * (qa - r) - (b - a) * (r - 1));
        q = (qa - 1) * (r - 1) * (s - 1);
      }
      if (p > 0) {
        q = -q;
      }
      p = std::fabs(p);
      if (2 * p < std::min(3 * m * q - std::fabs(tol * q), std::fabs(e * q))) {
        e = d;
        d = p / q;
      } else {
        d = m;
        e = d;
      }
    } else {
      d = m;
      e = d;
    }
    a = b;
    fa = fb;
    b += std::fabs(d) > tol ? d : std::copysign(tol, m);
    fb = f(b);
  }
  return b;
}

// The highest (or lowest) point of f on [a, b] by golden-section search.
template <typename F>
Sample Turn(const F& f, double a, double b, bool highest) {
  const double r = (std::sqrt(5.0) - 1) / 2;
  const double sign = highest ? 1 : -1;
  double x1 = b - r * (b - a);
  double x2 = a + r * (b - a);
  double f1 = f(x1);
  double f2 = f(x2);
  while (b - a > kTurnTolerance) {
    if (sign * f1 > sign * f2) {
      b = x2;
      x2 = x1;
      f2 = f1;
      x1 = b - r * (b - a);
      f1 = f(x1);
    } else {
      a = x1;
      x1 = x2;
      f1 = f2;
      x2 = a + r * (b - a);
      f2 = f(x2);
    }
  }
  return sign * f1 > sign * f2 ? Sample{x1, f1} : Sample{x2, f2};
}

}  // namespace

DayEvents FindDayEvents(const SunTrack& track, const Site& site, const EventHorizon& horizon,
                        UtcSeconds start, UtcSeconds end) {
  if (!(start < end)) {
    throw std::domain_error("FindDayEvents: the day must end after it starts");
  }
  // Seconds after the start, so that the root's tolerance is not lost in the
  // size of the instant.
  const auto height = [&](double t) {
    const SunSeen seen = site.See(track, start + t);
    double h = seen.altitude - horizon.altitude;
    if (horizon.upperLimb) {
      h += kSunSemidiameterAt1Au / seen.distance;
    }
    return h;
  };
  const double span = end - start;
  const double steps = std::max(1.0, std::ceil(span / kLongestStep));
  const double step = span / steps;
  std::vector<Sample> samples;
  samples.reserve(static_cast<std::size_t>(steps) + 6);
  for (double k = -1; k <= steps + 1; ++k) {
    const double t = k == steps ? span : k * step;
    samples.push_back({t, height(t)});
  }
  const double atStart = samples[1].h;
  const double atEnd = samples[samples.size() - 2].h;

  const std::size_t gridSize = samples.size();
  for (std::size_t i = 1; i + 1 < gridSize; ++i) {
    const double rising = samples[i].h - samples[i - 1].h;
    const double falling = samples[i + 1].h - samples[i].h;
    const bool highest = rising > 0 && falling <= 0;
    const bool lowest = rising < 0 && falling >= 0;
    if ((highest || lowest) && std::fabs(samples[i].h) < kTurnBand) {
      samples.push_back(Turn(height, samples[i - 1].t, samples[i + 1].t, highest));
    }
  }
  std::sort(samples.begin(), samples.end(),
            [](const Sample& x, const Sample& y) { return x.t < y.t; });

  DayEvents day;
  for (std::size_t i = 0; i + 1 < samples.size(); ++i) {
    const Sample& a = samples[i];
    const Sample& b = samples[i + 1];
    if (Up(a.h) == Up(b.h)) {
      continue;
    }
    const double t = Root(height, a, b);
    if (t < 0 || t >= span) {
      continue;
    }
    if (Up(b.h)) {
      if (day.rise.outcome != Outcome::kFound) {
        day.rise = {Outcome::kFound, start + t};
      }
    } else {
      day.set = {Outcome::kFound, start + t};
    }
  }
  if (day.rise.outcome != Outcome::kFound) {
    day.rise.outcome = Up(atStart) ? Outcome::kUp : Outcome::kDown;
  }
  if (day.set.outcome != Outcome::kFound) {
    day.set.outcome = Up(atEnd) ? Outcome::kUp : Outcome::kDown;
  }
  return day;
}

}  // namespace minasera::ephemeris
