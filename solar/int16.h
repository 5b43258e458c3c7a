#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

namespace minasera::solar {

// Raised where a 16-bit integer step of the model leaves the range
// -32768..32767. The message names the quantity, e.g. "16-bit overflow in
// hours". No date and place a user can choose reaches it.
class Int16Overflow : public std::overflow_error {
 public:
  explicit Int16Overflow(const std::string& quantity);
  const std::string& quantity() const { return quantity_; }

 private:
  std::string quantity_;
};

// Whole-number result of a 16-bit step; throws Int16Overflow outside range.
inline std::int16_t CheckedInt16(long long value, const char* quantity) {
  if (value < -32768 || value > 32767) {
    throw Int16Overflow(quantity);
  }
  return static_cast<std::int16_t>(value);
}

// A double that already holds a whole number (the result of a floor), as a
// 16-bit integer; throws Int16Overflow outside range or for NaN.
inline std::int16_t WholeToInt16(double whole, const char* quantity) {
  if (!(whole >= -32768.0 && whole <= 32767.0)) {
    throw Int16Overflow(quantity);
  }
  return static_cast<std::int16_t>(whole);
}

// Conversion of a double to a 16-bit integer: nearest integer, halves to
// the even neighbour. Throws Int16Overflow outside range or for NaN.
std::int16_t RoundToInt16(double value, const char* quantity);

}  // namespace minasera::solar
