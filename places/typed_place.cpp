#include "places/typed_place.h"

#include "stations/wide_forms.h"

namespace minasera::tools {

namespace {

// UTF-8 of the ideographic comma U+3001 and the minus sign U+2212.
constexpr std::string_view kIdeographicComma = "\xE3\x80\x81";
constexpr std::string_view kMinusSign = "\xE2\x88\x92";

}  // namespace

std::string FoldTypedPlace(std::string_view text) {
  const std::string wide = stations::FoldWideForms(text);
  std::string out;
  out.reserve(wide.size());
  for (std::size_t i = 0; i < wide.size(); ++i) {
    const std::string_view rest = std::string_view(wide).substr(i);
    if (rest.substr(0, kIdeographicComma.size()) == kIdeographicComma) {
      out += ',';
      i += kIdeographicComma.size() - 1;
    } else if (rest.substr(0, kMinusSign.size()) == kMinusSign) {
      out += '-';
      i += kMinusSign.size() - 1;
    } else {
      out += wide[i];
    }
  }
  return out;
}

PlaceReading ReadTypedPlace(std::string_view text) {
  return ReadPlace(FoldTypedPlace(text));
}

}  // namespace minasera::tools
