#include "tools/table/shown.h"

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

}  // namespace

std::string Shown(std::string_view text) {
  std::string out;
  std::size_t shown = 0;
  while (!text.empty()) {
    if (shown == kShownLimit) {
      out += "…";
      break;
    }
    const std::size_t n = SequenceLength(text);
    const unsigned char b0 = static_cast<unsigned char>(text[0]);
    const bool c0 = n == 1 && (b0 < 0x20 || b0 == 0x7f);
    const bool c1 = n == 2 && b0 == 0xc2 && static_cast<unsigned char>(text[1]) < 0xa0;
    const std::size_t taken = n == 0 ? 1 : n;
    if (n == 0 || c0 || c1) {
      Escape(out, text.substr(0, taken));
    } else {
      out += text.substr(0, taken);
    }
    text.remove_prefix(taken);
    ++shown;
  }
  return out;
}

}  // namespace minasera::tools
