// The minute offset of a graph cell, whatever text the cell holds.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "graph/dots.h"
#include "solar/int16.h"
#include "tests/fuzz/fuzz_check.h"

namespace graph = minasera::graph;

namespace {

bool FourDigits(std::string_view t) {
  if (t.size() != 4) {
    return false;
  }
  for (char c : t) {
    if (c < '0' || c > '9') {
      return false;
    }
  }
  return true;
}

void Check(std::string_view bytes, const std::u16string& paired, graph::Curve curve) {
  const char* name = curve == graph::Curve::kSunrise ? "sunrise" : "sunset";
  const std::string shown = std::string(name) + " [" + std::string(bytes) + "]";
  // Any text at all stays inside the documented range without an overflow,
  // so an Int16Overflow escaping from here is a fault too.
  const std::int16_t k = graph::MinuteOffset(bytes, curve);
  FUZZ_CHECK(k >= -1449 && k <= 5859, shown + " gave " + std::to_string(k));

  // The window hands the same cell over as UTF-16; widened one to one it is
  // the same text.
  const std::u16string widened(bytes.begin(), bytes.end());
  FUZZ_CHECK(graph::MinuteOffset(std::u16string_view(widened), curve) == k, shown);

  const std::int16_t kPaired = graph::MinuteOffset(std::u16string_view(paired), curve);
  FUZZ_CHECK(kPaired >= -1449 && kPaired <= 5859, shown + " paired");

  if (FourDigits(bytes)) {
    const int minutes =
        (bytes[0] - '0') * 600 + (bytes[1] - '0') * 60 + (bytes[2] - '0') * 10 + (bytes[3] - '0');
    const int base = curve == graph::Curve::kSunrise ? 180 : 900;
    FUZZ_CHECK(k == minutes - base, shown + " gave " + std::to_string(k));
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const std::u16string paired = minasera::fuzz::PairedUnits(data, size);
  Check(bytes, paired, graph::Curve::kSunrise);
  Check(bytes, paired, graph::Curve::kSunset);
  return 0;
}
