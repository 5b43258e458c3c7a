#!/usr/bin/python3
"""The echo of a refused text against Python's Unicode database, over every
scalar value:

    shown_unicode_test.py SHOWN_CLASSES

SHOWN_CLASSES prints how the echo treats each code point (shown_classes.cpp).
Every control (Cc) is written as bytes; every format character (Cf), the
line and paragraph separators (Zl, Zp) and the block of tags (U+E0000 to
U+E007F) as a code point escape; every other character passes, two columns
wide when its East_Asian_Width is W or F, else one. An unassigned code point
(Cn) outside the tags must pass, taking one or two columns: Python's
database has no width of its own for it.
"""

import subprocess
import sys
import unicodedata

TAGS = range(0xE0000, 0xE0080)


def expected(cp):
    ch = chr(cp)
    cat = unicodedata.category(ch)
    if cat == "Cc":
        return {"control"}
    if cat in ("Cf", "Zl", "Zp") or cp in TAGS:
        return {"escape"}
    if cat == "Cn":
        return {"1", "2"}
    return {"2"} if unicodedata.east_asian_width(ch) in ("W", "F") else {"1"}


def main():
    done = subprocess.run([sys.argv[1]], capture_output=True, text=True, check=True)
    got = {}
    for line in done.stdout.splitlines():
        first, last, what = line.split()
        for cp in range(int(first, 16), int(last, 16) + 1):
            if not 0xD800 <= cp <= 0xDFFF:
                got[cp] = what
    wrong = []
    for cp in range(0x110000):
        if 0xD800 <= cp <= 0xDFFF:
            continue
        want = expected(cp)
        if got.get(cp) not in want:
            wrong.append(cp)
    print(f"Unicode {unicodedata.unidata_version}: {len(got)} code points shown, "
          f"{len(wrong)} treated otherwise than the database says")
    for cp in wrong[:40]:
        ch = chr(cp)
        print(f"FAIL: U+{cp:04X} {unicodedata.name(ch, '(unnamed)')}, "
              f"{unicodedata.category(ch)}/{unicodedata.east_asian_width(ch)}: "
              f"want {' or '.join(sorted(expected(cp)))}, got {got.get(cp, 'nothing')}")
    return 1 if wrong else 0


if __name__ == "__main__":
    sys.exit(main())
