#pragma once

#include <string>
#include <string_view>

namespace minasera::stations {

// What a Japanese input method types in full width, as the ASCII it
// stands for: U+FF01..U+FF5E become U+0021..U+007E (ＲＪＴＴ, （）, ３５．５５,
// ，, －), the ideographic space U+3000 a blank. Nothing else changes, bytes
// that are not valid UTF-8 included.
std::string FoldWideForms(std::string_view text);

}  // namespace minasera::stations
