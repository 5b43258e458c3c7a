#include "places/shown.h"

#include <algorithm>
#include <cstdio>
#include <iterator>

#include "places/unicode_classes.h"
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

template <std::size_t N>
bool InRanges(const CodeRange (&ranges)[N], char32_t c) {
  const CodeRange* r =
      std::lower_bound(std::begin(ranges), std::end(ranges), c,
                       [](const CodeRange& range, char32_t value) { return range.last < value; });
  return r != std::end(ranges) && r->first <= c;
}

// \uNNNN, or \UNNNNNNNN above U+FFFF, so that no hex digit after it can be
// read as its own.
std::string CodePointEscape(char32_t c) {
  char buf[16];
  std::snprintf(buf, sizeof buf, c > 0xffff ? "\\U%08x" : "\\u%04x", static_cast<unsigned>(c));
  return buf;
}

}  // namespace

std::string Shown(std::string_view text, std::size_t columns) {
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
    } else if (InRanges(kHiddenRanges, c)) {
      piece = CodePointEscape(c);
      width = piece.size();
    } else {
      piece = text.substr(0, taken);
      width = InRanges(kWideRanges, c) ? 2 : 1;
    }
    if (shown + width > columns) {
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
