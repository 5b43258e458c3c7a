#include "solar/sunpos.h"

#include <cmath>
#include <numbers>

#include "solar/constants.h"
#include "solar/int.h"
#include "solar/int16.h"

namespace minasera::solar {

double Caldaynum(std::int16_t syer, std::int16_t smon, std::int16_t sdte) {
  const std::int16_t n = CheckedInt16(static_cast<long long>(syer) - 1900, "syer - 1900");
  const double X = n / 4.0;
  const double F = X - Int(X);
  const std::int16_t smon7 = CheckedInt16(static_cast<long long>(smon) + 7, "smon + 7");
  const double A = Int(smon7 / 10.0);
  const double B = Int(X * 1461);
  const std::int16_t smon31 = CheckedInt16(static_cast<long long>(smon) * 31, "smon * 31");
  const double S = B + smon31 + sdte;
  // In a year with F = 0 the first factor is 1: January and February of a
  // leap year lose the day that B counted in advance.
  const double Q = Int(1 - F) * (A - 1) + S;
  return Q - Int((smon + 4.4) * 0.44) * A - kEpochOffsetDays;
}

template <std::size_t N>
std::array<SolarPosition, N> CalsunposLanes(const Coef& coef, const Lanes<N>& D, const Lanes<N>& t,
                                            std::int16_t syer, float lonn) {
  std::array<SolarPosition, N> p{};
  // (0.8 syer - 1534.2) seconds of Delta T, turned into Julian years.
  const double c = (0.8 * syer - 1534.2) * 3.169e-10;
  for (std::size_t k = 0; k < N; ++k) {
    p[k].T = D[k] / kDaysPerYear + t[k] / kHoursPerYear;
    p[k].Tprime = c * 100 + p[k].T;
  }
  for (std::size_t k = 0; k < N; ++k) {
    const double Tp = p[k].Tprime;
    p[k].eps = 23.44253 - 0.00013 * Tp + 0.00256 * std::cos(K * (249 - 19.3 * Tp)) -
               0.00015 * std::cos(K * (720 * Tp + 198));
  }
  for (std::size_t k = 0; k < N; ++k) {
    const double T = p[k].T;
    const double f = t[k] / 24;
    // Sidereal time runs on Universal Time, not on the uniform scale.
    double theta = 360.00769 * T + 99.0359 + 360 * f + 0.0044 * std::sin(K * (68.64 - 19.34 * T)) +
                   0.0003 * std::sin(K * (720 * T + 18));
    p[k].theta = theta - Int(theta / 360) * 360;
  }
  Lanes<N> L;
  for (std::size_t k = 0; k < N; ++k) {
    const double Tp = p[k].Tprime;
    double Lm = 360.00769 * Tp;
    Lm = Lm - Int(Lm / 360) * 360;
    L[k] = Lm + 279.0358 + (1.9159 - 0.00005 * Tp) * std::sin(K * (359.991 * Tp + 356.531));
  }
  for (int n = 1; n <= 18; ++n) {
    const int i = 3 * n - 2;
    for (std::size_t k = 0; k < N; ++k) {
      L[k] = L[k] + coef(i) * std::sin(K * (p[k].Tprime * coef(i + 2) + coef(i + 1)));
    }
  }
  for (std::size_t k = 0; k < N; ++k) {
    p[k].L = L[k] - Int(L[k] / 360) * 360;
  }
  Lanes<N> alpha;
  for (std::size_t k = 0; k < N; ++k) {
    alpha[k] = std::atan(std::tan(K * p[k].L) * std::cos(K * p[k].eps)) / K;
  }
  for (std::size_t k = 0; k < N; ++k) {
    // The quadrant follows the sign changes of tan(K L) itself. With the
    // truncated K they fall at L = 90.0000760 and 270.0002281, not at 90 and
    // 270; branching on L would put alpha 180 degrees off in those slivers
    // and the event time 12 hours off.
    constexpr double kPi = std::numbers::pi;
    const double KL = K * p[k].L;
    if (KL < kPi / 2) {
      // first quadrant: alpha as the arc tangent gives it
    } else if (KL < 3 * kPi / 2) {
      alpha[k] = alpha[k] + 180;
    } else {
      alpha[k] = alpha[k] + 360;
    }
    p[k].alpha = alpha[k];
    double gha = p[k].theta - alpha[k];
    while (gha < 0) {
      gha = gha + 360;
    }
    p[k].GHA = gha;
    p[k].LHA = static_cast<double>(lonn) + gha;
  }
  Lanes<N> s;
  for (std::size_t k = 0; k < N; ++k) {
    s[k] = std::sin(K * p[k].eps) * std::sin(K * p[k].L);
  }
  for (std::size_t k = 0; k < N; ++k) {
    // arc sine from the arc tangent and the square root, as the model has it
    p[k].delta = std::atan(s[k] / std::sqrt(1 - s[k] * s[k])) / K;
  }
  return p;
}

template std::array<SolarPosition, 1> CalsunposLanes<1>(const Coef&, const Lanes<1>&,
                                                        const Lanes<1>&, std::int16_t, float);
template std::array<SolarPosition, 2> CalsunposLanes<2>(const Coef&, const Lanes<2>&,
                                                        const Lanes<2>&, std::int16_t, float);

SolarPosition Calsunpos(const Coef& coef, double D, double t, std::int16_t syer, float lonn) {
  return CalsunposLanes<1>(coef, {D}, {t}, syer, lonn)[0];
}

}  // namespace minasera::solar
