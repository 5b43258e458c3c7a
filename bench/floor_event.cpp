#include "floor_event.h"

#include <cmath>

#include "solar/constants.h"

namespace bench {
namespace {

template <std::size_t N>
using Lanes = std::array<double, N>;

template <std::size_t N>
Lanes<N> FloorEvents(const minasera::solar::Coef& coef, const Lanes<N>& Tp, const Lanes<N>& lat) {
  using minasera::solar::K;
  Lanes<N> cosPhi, eps, theta, L;
  for (std::size_t k = 0; k < N; ++k) {
    cosPhi[k] = std::cos(K * lat[k]);
    eps[k] = 23.44 + 0.001 * std::cos(K * (249 - 19.3 * Tp[k])) -
             0.001 * std::cos(K * (720 * Tp[k] + 198));
  }
  for (std::size_t k = 0; k < N; ++k) {
    theta[k] = std::sin(K * (68.64 - 19.34 * Tp[k])) + std::sin(K * (720 * Tp[k] + 18));
    L[k] = 280 + Tp[k] + std::sin(K * (359.991 * Tp[k] + 356.531));
  }
  for (int n = 1; n <= 18; ++n) {
    const int i = 3 * n - 2;
    for (std::size_t k = 0; k < N; ++k) {
      L[k] += coef(i) * std::sin(K * (Tp[k] * coef(i + 2) + coef(i + 1)));
    }
  }
  Lanes<N> alpha, s, delta, x, out;
  for (std::size_t k = 0; k < N; ++k) {
    alpha[k] = std::atan(std::tan(K * L[k]) * std::cos(K * eps[k]));
  }
  for (std::size_t k = 0; k < N; ++k) {
    s[k] = std::sin(K * eps[k]) * std::sin(K * L[k]);
  }
  for (std::size_t k = 0; k < N; ++k) {
    delta[k] = std::atan(s[k] / std::sqrt(1 - s[k] * s[k]));
  }
  for (std::size_t k = 0; k < N; ++k) {
    const double P = std::tan(K * lat[k]) * std::tan(delta[k]);
    x[k] = -(0.0157 / cosPhi[k] / std::cos(delta[k]) + P);
  }
  for (std::size_t k = 0; k < N; ++k) {
    out[k] = theta[k] + alpha[k] + std::atan(x[k] / std::sqrt(1 - x[k] * x[k]));
  }
  return out;
}

}  // namespace

double FloorEvent(const minasera::solar::Coef& coef, double Tp, double lat) {
  return FloorEvents<1>(coef, {Tp}, {lat})[0];
}

std::array<double, 2> FloorEventPair(const minasera::solar::Coef& coef,
                                     const std::array<double, 2>& Tp,
                                     const std::array<double, 2>& lat) {
  return FloorEvents<2>(coef, Tp, lat);
}

}  // namespace bench
