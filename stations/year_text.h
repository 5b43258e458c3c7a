#pragma once

#include <string>
#include <string_view>

namespace minasera::stations {

// A year given as a text where no list limits it, as the page's address
// gives it (?year=2026): whole decimal digits, ASCII or full-width as a
// Japanese input method types them, nothing else.
struct YearText {
  enum class Kind {
    kYear,        // a year from kFirstYear to kLastYear
    kOutOfRange,  // digits, but of a year outside them ("1900", "000000")
    kNotAYear,    // anything else ("", "20x6", "1e9", "-2026", " 2026")
  };
  Kind kind = Kind::kNotAYear;
  int year = 0;  // for kYear: the year, "02026" and "２０２６" giving 2026
};

YearText ReadYearText(std::string_view text);

// 「年の指定が正しくありません: 20x6」: the page's answer to a text that is no
// year; echo is the text as it may be shown (tools::Shown).
std::string YearNotANumberText(std::string_view echo);

}  // namespace minasera::stations
