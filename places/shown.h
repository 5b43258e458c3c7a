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
//   - what a terminal does not show but obeys, which can turn the rest of
//     the line around, hide where one word ends or end the line: every
//     format character (Unicode's category Cf: the bidirectional controls
//     such as U+202E, the zero-width U+200B..U+200F and U+2060, U+FEFF,
//     U+00AD, ...), the line and paragraph separators U+2028 and U+2029, and
//     the tags U+E0000..U+E007F, are written as \uNNNN, or \UNNNNNNNN above
//     U+FFFF (lower-case hex). The classes are Unicode 14's
//     (unicode_classes.h).
// The result takes at most kShownLimit columns of a terminal: a character
// of East_Asian_Width Wide or Fullwidth (a kanji, a kana, U+3000) counts
// two, any other character of the input or of an escape one. The first
// piece that would go past it, and all after it, are left out and "…"
// stands for them, so an escape or a UTF-8 sequence is never cut in two.
// Shown(text, columns) cuts at columns instead, for a text that is a
// sentence rather than an argument.
inline constexpr std::size_t kShownLimit = 80;
std::string Shown(std::string_view text, std::size_t columns = kShownLimit);

}  // namespace minasera::tools
