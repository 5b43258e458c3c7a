/*
 * Appends JSON pieces to one growing buffer and returns the object itself, so chained calls come
 * out in call order. UTF-16 text is first turned into UTF-8, then takes the same quoting and
 * escaping path as UTF-8 text.
 */
#include "web/json_text.h"

#include <cstdio>

namespace minasera::web {

JsonText& JsonText::String(std::string_view s) {
  out_ += '"';
  for (const char c : s) {
    // Where char is signed, UTF-8 bytes from 0x80 up would be negative, pass the < 0x20 test and
    // be escaped.
    const auto u = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out_ += '\\';
      out_ += c;
    } else if (u < 0x20) {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\u%04x", u);
      out_ += buf;
    } else {
      out_ += c;
    }
  }
  out_ += '"';
  return *this;
}

JsonText& JsonText::String(std::u16string_view s) {
  // Every UTF-16 text the binding hands over comes from the core's UTF-8
  // (day numbers, month numbers, 月, 日), so pairs are well formed.
  std::string utf8;
  for (std::size_t i = 0; i < s.size(); ++i) {
    std::uint32_t c = s[i];
    if (c >= 0xD800 && c < 0xDC00 && i + 1 < s.size()) {
      // Joins a surrogate pair and steps past its second half: D83D DE00 gives 0x10000 + 0xF400 +
      // 0x200 = 0x1F600.
      c = 0x10000 + ((c - 0xD800) << 10) + (static_cast<std::uint32_t>(s[++i]) - 0xDC00);
    }
    if (c < 0x80) {
      utf8 += static_cast<char>(c);
    } else if (c < 0x800) {
      utf8 += static_cast<char>(0xC0 | (c >> 6));
      utf8 += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      // 月 (U+6708) comes here and becomes E6 9C 88.
      utf8 += static_cast<char>(0xE0 | (c >> 12));
      utf8 += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      utf8 += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      utf8 += static_cast<char>(0xF0 | (c >> 18));
      utf8 += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      utf8 += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      utf8 += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return String(utf8);
}

JsonText& JsonText::Number(long long n) {
  out_ += std::to_string(n);
  return *this;
}

}  // namespace minasera::web
