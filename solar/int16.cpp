/*
 * Guards the step from double to 16-bit integer: a result outside the range becomes an exception
 * carrying the quantity's name.
 */
#include "solar/int16.h"

#include <cmath>

namespace minasera::solar {

Int16Overflow::Int16Overflow(const std::string& quantity)
    : std::overflow_error("16-bit overflow in " + quantity), quantity_(quantity) {}

std::int16_t RoundToInt16(double value, const char* quantity) {
  // std::nearbyint honours the default rounding mode, round-half-to-even.
  const double r = std::nearbyint(value);
  // Tested after rounding, so 32767.4 passes but 32767.5 throws; the negated form also catches
  // NaN.
  if (!(r >= -32768.0 && r <= 32767.0)) {
    throw Int16Overflow(quantity);
  }
  return static_cast<std::int16_t>(r);
}

}  // namespace minasera::solar
