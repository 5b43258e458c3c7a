#!/usr/bin/python3
"""Writes places/unicode_classes.h, the character classes the echo of a
refused text (shown.cpp) needs, from Python's Unicode database:

    python3 places/make_unicode_classes.py > places/unicode_classes.h

Run it again when the Unicode version is to move; the test shown_unicode
compares the echo with the database of the Python it runs under.
"""

import sys
import unicodedata

TAGS = range(0xE0000, 0xE0080)


def hidden(cp):
    """Shown, in a terminal, as nothing, yet obeyed: the format characters,
    the line and paragraph separators, and the whole block of tags (also its
    unassigned places, which a newer Unicode may give tags)."""
    return unicodedata.category(chr(cp)) in ("Cf", "Zl", "Zp") or cp in TAGS


# Where UAX #11 makes an unassigned code point Wide: the CJK ideograph
# blocks and planes 2 and 3. Python's database gives every unassigned code
# point the width F, its first width name, which is no property of theirs.
UNASSIGNED_WIDE = [(0x3400, 0x4DBF), (0x4E00, 0x9FFF), (0xF900, 0xFAFF),
                   (0x20000, 0x2FFFD), (0x30000, 0x3FFFD)]


def wide(cp):
    """Two columns of a terminal: East Asian Wide or Fullwidth."""
    if unicodedata.category(chr(cp)) == "Cn":
        return any(a <= cp <= b for a, b in UNASSIGNED_WIDE)
    return unicodedata.east_asian_width(chr(cp)) in ("W", "F")


def ranges(test):
    out = []
    for cp in range(0x110000):
        if 0xD800 <= cp <= 0xDFFF or not test(cp):
            continue
        if out and out[-1][1] == cp - 1:
            out[-1][1] = cp
        else:
            out.append([cp, cp])
    return out


def table(name, rows):
    lines = [f"inline constexpr CodeRange {name}[] = {{"]
    lines += [f"    {{0x{a:04X}, 0x{b:04X}}}," for a, b in rows]
    lines.append("};")
    return "\n".join(lines)


def main():
    print(f"""#pragma once

// Made by places/make_unicode_classes.py from the Unicode Character Database
// {unicodedata.unidata_version}; do not edit.

namespace minasera::tools {{

// A closed range of code points, first <= last.
struct CodeRange {{
  char32_t first;
  char32_t last;
}};

// clang-format off

// What a terminal does not show but obeys: the format characters
// (General_Category Cf), U+2028 and U+2029 (Zl, Zp), and the tags
// U+E0000..U+E007F. In order, apart.
{table("kHiddenRanges", ranges(hidden))}

// What a terminal shows two columns wide: East_Asian_Width W and F. In
// order, apart.
{table("kWideRanges", ranges(wide))}

// clang-format on

}}  // namespace minasera::tools""")


if __name__ == "__main__":
    sys.exit(main())
