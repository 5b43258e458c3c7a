#pragma once

// Emscripten 3.1.6's C++ library declares std::from_chars for floating
// point but deletes it. The place reader of places/ reads its decimal
// degrees with it, after checking their form ([+-]digits[.digits]); this
// header, forced into that file alone, gives it musl's strtod instead,
// which rounds a decimal text to the nearest double as from_chars does.
// The node test compares the places of the tool and the module.
#include <charconv>
#include <cstdlib>
#include <string>
#include <system_error>

namespace minasera::web {

inline std::from_chars_result DecimalFromChars(const char* first, const char* last, double& value) {
  const std::string text(first, last);
  char* end = nullptr;
  const double v = std::strtod(text.c_str(), &end);
  if (end == text.c_str()) {
    return {first, std::errc::invalid_argument};
  }
  value = v;
  return {first + (end - text.c_str()), std::errc()};
}

}  // namespace minasera::web

namespace std {
inline from_chars_result minasera_web_from_chars(const char* first, const char* last,
                                                 double& value) {
  return minasera::web::DecimalFromChars(first, last, value);
}
}  // namespace std

#define from_chars minasera_web_from_chars
