#include "stations/text_value.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace minasera::stations {

namespace {

template <typename Char>
double LeadingNumber(std::basic_string_view<Char> text) {
  std::size_t i = 0;
  while (i < text.size() && (text[i] == Char(' ') || text[i] == Char('\t'))) {
    ++i;
  }
  std::string number;
  if (i < text.size() && (text[i] == Char('+') || text[i] == Char('-'))) {
    number += static_cast<char>(text[i]);
    ++i;
  }
  bool digits = false;
  auto takeDigits = [&] {
    while (i < text.size() && text[i] >= Char('0') && text[i] <= Char('9')) {
      number += static_cast<char>(text[i]);
      digits = true;
      ++i;
    }
  };
  takeDigits();
  if (i < text.size() && text[i] == Char('.')) {
    number += '.';
    ++i;
    takeDigits();
  }
  if (!digits) {
    return 0;
  }
  return std::strtod(number.c_str(), nullptr);
}

template <typename Char>
std::basic_string_view<Char> MidOf(std::basic_string_view<Char> text, std::size_t first,
                                   std::size_t count) {
  if (first == 0 || first > text.size()) {
    return {};
  }
  return text.substr(first - 1, count);
}

}  // namespace

double Val(std::string_view text) {
  return LeadingNumber(text);
}
double Val(std::u16string_view text) {
  return LeadingNumber(text);
}

std::string_view Mid(std::string_view text, std::size_t first, std::size_t count) {
  return MidOf(text, first, count);
}
std::u16string_view Mid(std::u16string_view text, std::size_t first, std::size_t count) {
  return MidOf(text, first, count);
}

std::string TextOfSingle(float value) {
  if (std::isnan(value)) {
    return "NaN";
  }
  if (std::isinf(value)) {
    return value > 0 ? "Inf" : "-Inf";
  }
  if (value == 0) {
    return "0";
  }
  // Seven significant digits: d.dddddde+XX, then written out plainly.
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.6e", static_cast<double>(value));
  std::string s = buf;
  std::string sign;
  if (s[0] == '-') {
    sign = "-";
    s.erase(0, 1);
  }
  const std::size_t e = s.find('e');
  const int exponent = std::atoi(s.c_str() + e + 1);
  std::string digits = s.substr(0, 1) + s.substr(2, e - 2);  // seven digits
  while (digits.size() > 1 && digits.back() == '0') {
    digits.pop_back();
  }
  std::string out;
  const int pointAfter = exponent + 1;  // digits before the decimal point
  if (pointAfter <= 0) {
    out = "0." + std::string(static_cast<std::size_t>(-pointAfter), '0') + digits;
  } else if (static_cast<std::size_t>(pointAfter) >= digits.size()) {
    out = digits + std::string(static_cast<std::size_t>(pointAfter) - digits.size(), '0');
  } else {
    out = digits.substr(0, static_cast<std::size_t>(pointAfter)) + "." +
          digits.substr(static_cast<std::size_t>(pointAfter));
  }
  return sign + out;
}

}  // namespace minasera::stations
