#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace minasera::stations {

// UTF-8 as RFC 3629 has it: no overlong forms, no surrogates
// (U+D800..U+DFFF), nothing above U+10FFFF.

// Length of the valid UTF-8 sequence at the start of s (1 to 4), 0 when s
// is empty or its first byte starts none (a stray continuation byte, a
// sequence cut off or of a refused value).
std::size_t Utf8SequenceLength(std::string_view s);

// The code point of the valid sequence of n bytes (Utf8SequenceLength) at
// the start of s.
char32_t Utf8CodePoint(std::string_view s, std::size_t n);

// True when all of s is valid UTF-8 (the empty text is).
bool IsValidUtf8(std::string_view s);

// The UTF-8 of a UTF-16 text as window texts hold it; a lone surrogate
// becomes U+FFFD.
std::string Utf8FromUtf16(std::u16string_view s);

}  // namespace minasera::stations
