#include "places/shown.h"

#include <cstdio>

#include "stations/utf8.h"

namespace minasera::tools {

namespace {

void Escape(std::string& out, std::string_view bytes) {
  for (unsigned char c : bytes) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "\\x%02x", c);
    out += buf;
  }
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
    const std::size_t n = stations::Utf8SequenceLength(text);
    const std::size_t taken = n == 0 ? 1 : n;
    const char32_t c = n == 0 ? 0 : stations::Utf8CodePoint(text, n);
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
