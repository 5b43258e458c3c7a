#include "floor_event.h"

#include <cmath>

#include "solar/constants.h"

namespace bench {

double FloorEvent(const minasera::solar::Coef& coef, double Tp, double lat) {
  using minasera::solar::K;
  const double cosPhi = std::cos(K * lat);
  const double eps =
      23.44 + 0.001 * std::cos(K * (249 - 19.3 * Tp)) - 0.001 * std::cos(K * (720 * Tp + 198));
  const double theta = std::sin(K * (68.64 - 19.34 * Tp)) + std::sin(K * (720 * Tp + 18));
  double L = 280 + Tp + std::sin(K * (359.991 * Tp + 356.531));
  for (int n = 1; n <= 18; ++n) {
    const int i = 3 * n - 2;
    L += coef(i) * std::sin(K * (Tp * coef(i + 2) + coef(i + 1)));
  }
  const double alpha = std::atan(std::tan(K * L) * std::cos(K * eps));
  const double s = std::sin(K * eps) * std::sin(K * L);
  const double delta = std::atan(s / std::sqrt(1 - s * s));
  const double P = std::tan(K * lat) * std::tan(delta);
  const double x = -(0.0157 / cosPhi / std::cos(delta) + P);
  return theta + alpha + std::atan(x / std::sqrt(1 - x * x));
}

}  // namespace bench
