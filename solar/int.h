#pragma once

#include <cmath>

namespace minasera::solar {

// Int(x): the largest whole number not greater than x, exactly std::floor
// for every double (signed zeros, NaN and infinities included). Written out
// because on the baseline x86-64 target std::floor expands to a long
// branchy sequence, and the model takes it eleven times an event.
inline double Int(double x) {
  // From 2^52 on every double is whole; NaN and infinities fall through too.
  if (!(std::fabs(x) < 4503599627370496.0)) {
    return x;
  }
  double t = static_cast<double>(static_cast<long long>(x));
  if (t > x) {
    t -= 1.0;
  }
  // Only a zero can come out with the wrong sign: floor(-0.0) is -0.0.
  return std::copysign(t, x);
}

}  // namespace minasera::solar
