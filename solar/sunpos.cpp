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

SolarPosition Calsunpos(const Coef& coef, double D, double t, std::int16_t syer, float lonn) {
  SolarPosition p{};
  p.T = D / kDaysPerYear + t / kHoursPerYear;
  // (0.8 syer - 1534.2) seconds of Delta T, turned into Julian years.
  const double c = (0.8 * syer - 1534.2) * 3.169e-10;
  p.Tprime = c * 100 + p.T;
  const double f = t / 24;
  const double Tp = p.Tprime;

  p.eps = 23.44253 - 0.00013 * Tp + 0.00256 * std::cos(K * (249 - 19.3 * Tp)) -
          0.00015 * std::cos(K * (720 * Tp + 198));

  // Sidereal time runs on Universal Time, not on the uniform scale.
  double theta = 360.00769 * p.T + 99.0359 + 360 * f +
                 0.0044 * std::sin(K * (68.64 - 19.34 * p.T)) +
                 0.0003 * std::sin(K * (720 * p.T + 18));
  theta = theta - Int(theta / 360) * 360;
  p.theta = theta;

  double Lm = 360.00769 * Tp;
  Lm = Lm - Int(Lm / 360) * 360;

  double L = Lm + 279.0358 + (1.9159 - 0.00005 * Tp) * std::sin(K * (359.991 * Tp + 356.531));
  for (int n = 1; n <= 18; ++n) {
    const int i = 3 * n - 2;
    L = L + coef(i) * std::sin(K * (Tp * coef(i + 2) + coef(i + 1)));
  }
  L = L - Int(L / 360) * 360;
  p.L = L;

  const double KL = K * L;
  double alpha = std::atan(std::tan(KL) * std::cos(K * p.eps)) / K;
  // The quadrant follows the sign changes of tan(K L) itself. With the
  // truncated K they fall at L = 90.0000760 and 270.0002281, not at 90 and
  // 270; branching on L would put alpha 180 degrees off in those slivers
  // and the event time 12 hours off.
  constexpr double kPi = std::numbers::pi;
  if (KL < kPi / 2) {
    // first quadrant: alpha as the arc tangent gives it
  } else if (KL < 3 * kPi / 2) {
    alpha = alpha + 180;
  } else {
    alpha = alpha + 360;
  }
  p.alpha = alpha;

  double gha = theta - alpha;
  while (gha < 0) {
    gha = gha + 360;
  }
  p.GHA = gha;
  p.LHA = static_cast<double>(lonn) + gha;

  const double s = std::sin(K * p.eps) * std::sin(KL);
  // arc sine from the arc tangent and the square root, as the model has it
  p.delta = std::atan(s / std::sqrt(1 - s * s)) / K;
  return p;
}

}  // namespace minasera::solar
