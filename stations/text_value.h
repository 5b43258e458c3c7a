#pragma once

#include <string>
#include <string_view>

namespace minasera::stations {

// Numeric value of a text: the decimal number the text begins with
// (leading blanks skipped, optional sign, digits, optional fraction), 0 when
// it begins with none. "2013/11/21" gives 2013, "05" gives 5, "" gives 0.
// A number too large for a double gives +-infinity.
double Val(std::string_view text);
// The same over UTF-16 code units, as window texts hold them.
double Val(std::u16string_view text);

// Text of a single-precision number: rounded to seven significant digits,
// plain decimal notation, no trailing zeros or bare point, "-" for
// negatives, no exponent (690, 111.9, 15.26, -675, 434015). NaN and
// infinities give "NaN", "Inf" and "-Inf".
std::string TextOfSingle(float value);

// Characters [first, first + count) of text counted from 1, clipped to the
// text like the platform's Mid: past the end gives the empty text.
std::string_view Mid(std::string_view text, std::size_t first, std::size_t count);
std::u16string_view Mid(std::u16string_view text, std::size_t first, std::size_t count);

}  // namespace minasera::stations
