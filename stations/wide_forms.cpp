#include "stations/wide_forms.h"

namespace minasera::stations {

namespace {

// UTF-8 of U+FF01..U+FF3F (EF BC 81..BF) and U+FF40..U+FF5E (EF BD 80..9E);
// the ideographic space U+3000 is E3 80 80.
constexpr unsigned char kWideLead = 0xEF;
constexpr unsigned char kWideFirstHalf = 0xBC;
constexpr unsigned char kWideSecondHalf = 0xBD;

bool StartsAt(std::string_view s, std::size_t i, std::string_view bytes) {
  return s.compare(i, bytes.size(), bytes) == 0;
}

}  // namespace

std::string FoldWideForms(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c == kWideLead && i + 2 < text.size()) {
      const auto b1 = static_cast<unsigned char>(text[i + 1]);
      const auto b2 = static_cast<unsigned char>(text[i + 2]);
      if (b1 == kWideFirstHalf && b2 >= 0x81 && b2 <= 0xBF) {
        out += static_cast<char>(0x21 + (b2 - 0x81));
        i += 2;
        continue;
      }
      if (b1 == kWideSecondHalf && b2 >= 0x80 && b2 <= 0x9E) {
        out += static_cast<char>(0x60 + (b2 - 0x80));
        i += 2;
        continue;
      }
    }
    if (StartsAt(text, i, "\xE3\x80\x80")) {
      out += ' ';
      i += 2;
      continue;
    }
    out += static_cast<char>(c);
  }
  return out;
}

}  // namespace minasera::stations
