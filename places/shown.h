#pragma once

#include <string>
#include <string_view>

namespace minasera::tools {

// An argument as it may be echoed in a one-line message to a terminal.
// Valid UTF-8 passes through, except:
//   - C0 controls, DEL and the C1 controls U+0080..U+009F are written as
//     \xNN per byte, like every byte that is not part of a valid UTF-8
//     sequence (overlong forms, surrogates and values above U+10FFFF
//     included);
//   - the characters that reorder or hide text without showing themselves,
//     the bidirectional controls U+061C, U+202A..U+202E, U+2066..U+2069 and
//     the zero-width U+200B..U+200F, are written as \uNNNN (lower-case hex).
// The result holds at most kShownLimit characters (a code point of the
// input, or one character of an escape, counts one): the first piece that
// would go past it, and all after it, are left out and "…" stands for them,
// so an escape or a UTF-8 sequence is never cut in two.
inline constexpr std::size_t kShownLimit = 80;
std::string Shown(std::string_view text);

}  // namespace minasera::tools
