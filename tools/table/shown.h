#pragma once

#include <string>
#include <string_view>

namespace minasera::tools {

// An argument as it may be echoed in a one-line message to a terminal.
// Valid UTF-8 passes through, except that C0 controls, DEL and the C1
// controls U+0080..U+009F are written as \xNN per byte, like every byte
// that is not part of a valid UTF-8 sequence (overlong forms, surrogates and
// values above U+10FFFF included). After kShownLimit characters of the
// result (an escape counts as one) the rest is cut and "…" stands for it.
inline constexpr std::size_t kShownLimit = 80;
std::string Shown(std::string_view text);

}  // namespace minasera::tools
