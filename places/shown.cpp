#include "places/shown.h"

#include <cstdio>

namespace minasera::tools {

namespace {

// Length of the valid UTF-8 sequence at the start of s, 0 when the first
// byte starts none.
std::size_t SequenceLength(std::string_view s) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
  const unsigned char b0 = byte(0);
  std::size_t n = 0;
  unsigned char lo = 0x80;
  unsigned char hi = 0xbf;
  if (b0 < 0x80) {
    return 1;
  } else if (b0 >= 0xc2 && b0 <= 0xdf) {
    n = 2;
  } else if (b0 >= 0xe0 && b0 <= 0xef) {
    n = 3;
    lo = b0 == 0xe0 ? 0xa0 : 0x80;  // no overlong forms
    hi = b0 == 0xed ? 0x9f : 0xbf;  // no surrogates
  } else if (b0 >= 0xf0 && b0 <= 0xf4) {
    n = 4;
    lo = b0 == 0xf0 ? 0x90 : 0x80;
    hi = b0 == 0xf4 ? 0x8f : 0xbf;  // nothing above U+10FFFF
  } else {
    return 0;
  }
  if (s.size() < n || byte(1) < lo || byte(1) > hi) {
    return 0;
  }
  for (std::size_t i = 2; i < n; ++i) {
    if (byte(i) < 0x80 || byte(i) > 0xbf) {
      return 0;
    }
  }
  return n;
}

void Escape(std::string& out, std::string_view bytes) {
  for (unsigned char c : bytes) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "\\x%02x", c);
    out += buf;
  }
}

// The code point of a valid sequence of n bytes.
char32_t CodePoint(std::string_view s, std::size_t n) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
  if (n == 1) {
    return byte(0);
  }
  char32_t c = byte(0) & (0x7f >> n);
  for (std::size_t i = 1; i < n; ++i) {
    c = (c << 6) | (byte(i) & 0x3f);
  }
  return c;
}

// Characters that a terminal does not show but obeys: they turn the rest of
// the line around or hide where one word ends.
bool Invisible(char32_t c) {
  return c == 0x061c || (c >= 0x200b && c <= 0x200f) || (c >= 0x202a && c <= 0x202e) ||
         (c >= 0x2066 && c <= 0x2069);
}

}  // namespace

std::string Shown(std::string_view text) {
  std::string out;
  std::size_t shown = 0;
  std::string piece;
  while (!text.empty()) {
    const std::size_t n = SequenceLength(text);
    const std::size_t taken = n == 0 ? 1 : n;
    const char32_t c = n == 0 ? 0 : CodePoint(text, n);
    std::size_t width = 1;
    piece.clear();
    if (n == 0 || c < 0x20 || (c >= 0x7f && c <= 0x9f)) {
      Escape(piece, text.substr(0, taken));
      width = piece.size();
    } else if (Invisible(c)) {
      char buf[16];
      std::snprintf(buf, sizeof buf, "\\u%04x", static_cast<unsigned>(c));
      piece = buf;
      width = piece.size();
    } else {
      piece = text.substr(0, taken);
    }
    if (shown + width > kShownLimit) {
      out += "…";
      break;
    }
    out += piece;
    shown += width;
    text.remove_prefix(taken);
  }
  return out;
}

}  // namespace minasera::tools
