// Prints how the echo (places/shown.h) treats every Unicode scalar value,
// for shown_unicode_test.py to compare with Python's Unicode database. One
// line per run of code points treated alike, "FIRST LAST CLASS" in hex:
//   control  written as \xNN per byte
//   escape   written as \uNNNN (\UNNNNNNNN above U+FFFF)
//   1, 2     passed through, taking one or two of the 80 columns
//   odd      anything else
// The class is read off what Shown gives, not off its tables: the width
// from whether the character fits a cut at one column or at two.
#include <cstdio>
#include <string>

#include "places/shown.h"

namespace {

std::string Utf8(char32_t c) {
  std::string s;
  if (c < 0x80) {
    s += static_cast<char>(c);
  } else if (c < 0x800) {
    s += static_cast<char>(0xc0 | (c >> 6));
    s += static_cast<char>(0x80 | (c & 0x3f));
  } else if (c < 0x10000) {
    s += static_cast<char>(0xe0 | (c >> 12));
    s += static_cast<char>(0x80 | ((c >> 6) & 0x3f));
    s += static_cast<char>(0x80 | (c & 0x3f));
  } else {
    s += static_cast<char>(0xf0 | (c >> 18));
    s += static_cast<char>(0x80 | ((c >> 12) & 0x3f));
    s += static_cast<char>(0x80 | ((c >> 6) & 0x3f));
    s += static_cast<char>(0x80 | (c & 0x3f));
  }
  return s;
}

const char* ClassOf(char32_t c) {
  using minasera::tools::Shown;
  const std::string u = Utf8(c);
  const std::string s = Shown(u);
  char buf[16];
  std::snprintf(buf, sizeof buf, c > 0xffff ? "\\U%08x" : "\\u%04x", static_cast<unsigned>(c));
  if (s == buf) {
    return "escape";
  }
  std::string bytes;
  for (const char b : u) {
    std::snprintf(buf, sizeof buf, "\\x%02x", static_cast<unsigned char>(b));
    bytes += buf;
  }
  if (s == bytes) {
    return "control";
  }
  if (s != u) {
    return "odd";
  }
  if (Shown(u, 1) == u) {
    return "1";
  }
  return Shown(u, 1) == "…" && Shown(u, 2) == u ? "2" : "odd";
}

}  // namespace

int main() {
  char32_t first = 0;
  const char* run = ClassOf(0);
  for (char32_t c = 1; c <= 0x110000; ++c) {
    if (c >= 0xd800 && c <= 0xdfff) {
      continue;
    }
    const char* now = c == 0x110000 ? "" : ClassOf(c);
    if (std::string(now) != run) {
      const char32_t last = c == 0xe000 ? 0xd7ff : c - 1;
      std::printf("%04X %04X %s\n", static_cast<unsigned>(first), static_cast<unsigned>(last), run);
      first = c;
      run = now;
    }
  }
  return 0;
}
