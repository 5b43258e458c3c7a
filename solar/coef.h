#pragma once

#include <array>

namespace minasera::solar {

// The 18 periodic terms of the sun's ecliptic longitude, three elements per
// term n (i = 3n - 2): Coef(i) amplitude in degrees, Coef(i+1) phase in
// degrees, Coef(i+2) rate in degrees per Julian year. Indexed 1 to 54; slot 0
// exists and is never read.
class Coef {
 public:
  static constexpr int kFirst = 1;
  static constexpr int kLast = 54;

  // The table of the model, as the window loads it at start-up.
  static Coef Load();

  double operator()(int i) const { return values_[static_cast<std::size_t>(i)]; }
  double& operator()(int i) { return values_[static_cast<std::size_t>(i)]; }

 private:
  std::array<double, kLast + 1> values_{};
};

}  // namespace minasera::solar
