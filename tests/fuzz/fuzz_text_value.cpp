// The numeric value of any text, in both of its text forms.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "stations/text_value.h"
#include "tests/fuzz/fuzz_check.h"

using minasera::stations::Val;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const double narrow = Val(bytes);
  FUZZ_CHECK(!std::isnan(narrow), bytes);

  // The same bytes widened one to one are the same text to a window: blanks,
  // signs, digits and the point are all below 0x80, so both forms must agree.
  const std::u16string widened(bytes.begin(), bytes.end());
  const double wide = Val(std::u16string_view(widened));
  FUZZ_CHECK(wide == narrow, bytes);

  const std::u16string paired = minasera::fuzz::PairedUnits(data, size);
  FUZZ_CHECK(!std::isnan(Val(std::u16string_view(paired))), bytes);
  return 0;
}
