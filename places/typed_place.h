#pragma once

#include <string>
#include <string_view>

#include "places/place.h"

namespace minasera::tools {

// A place as a Japanese input method types it into the page's entry,
// folded to the form ReadPlace takes: the full-width digits, signs,
// period, comma, letters and blank as their ASCII (３５．５５，１３９．７８,
// stations::FoldWideForms), the ideographic comma 、 as a comma and the
// minus sign − (U+2212) as a hyphen-minus. Nothing else changes, so what
// ReadPlace refuses stays refused, a NUL among it.
std::string FoldTypedPlace(std::string_view text);

// ReadPlace of the folded text.
PlaceReading ReadTypedPlace(std::string_view text);

}  // namespace minasera::tools
