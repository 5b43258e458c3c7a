#include "stations/year_text.h"

#include "stations/annual_table.h"

namespace minasera::stations {

namespace {

// The digit at the start of text, ASCII or full-width (U+FF10..U+FF19,
// EF BC 90..99 in UTF-8), and its length in bytes; length 0 for none.
struct Digit {
  int value = 0;
  std::size_t length = 0;
};

Digit DigitAt(std::string_view text) {
  if (!text.empty() && text[0] >= '0' && text[0] <= '9') {
    return {text[0] - '0', 1};
  }
  if (text.size() >= 3 && text.substr(0, 2) == "\xEF\xBC") {
    const auto third = static_cast<unsigned char>(text[2]);
    if (third >= 0x90 && third <= 0x99) {
      return {third - 0x90, 3};
    }
  }
  return {};
}

}  // namespace

YearText ReadYearText(std::string_view text) {
  if (text.empty()) {
    return {};
  }
  // Past kLastYear the value no longer matters, only that it is out of
  // range, so it stops growing there and never overflows.
  int value = 0;
  while (!text.empty()) {
    const Digit d = DigitAt(text);
    if (d.length == 0) {
      return {};
    }
    value = value > kLastYear ? value : value * 10 + d.value;
    text.remove_prefix(d.length);
  }
  if (value < kFirstYear || value > kLastYear) {
    return {YearText::Kind::kOutOfRange, 0};
  }
  return {YearText::Kind::kYear, value};
}

std::string YearNotANumberText(std::string_view echo) {
  return "年の指定が正しくありません: " + std::string(echo);
}

}  // namespace minasera::stations
