// Sunrise and sunset over every date of 1901-2099 and every place on Earth.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "solar/coef.h"
#include "solar/constants.h"
#include "solar/int16.h"
#include "solar/sunrise.h"
#include "tests/fuzz/fuzz_check.h"

namespace solar = minasera::solar;

namespace {

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// Four digits with minutes 00-59, or one of the two polar markers.
bool IsTimeText(const solar::TimeText& t) {
  if (t == solar::kSunUpAllDay || t == solar::kSunDownAllDay) {
    return true;
  }
  // The length test comes first so that the indexing stays in range. Hours need only be digits:
  // "2960" fails on its minutes, not on its hour.
  return t.size() == 4 && IsDigit(t[0]) && IsDigit(t[1]) && t[2] >= '0' && t[2] <= '5' &&
         IsDigit(t[3]);
}

// Takes the calculation as a parameter so that sunrise and sunset meet the same property.
template <typename Event>
void Check(Event event, const char* name, std::int16_t y, std::int16_t m, std::int16_t d, float lat,
           float lon, double horizonSine) {
  // Static, so the coefficients are loaded on the first call and reused over the fuzzer's many
  // runs.
  static const solar::Coef coef = solar::Coef::Load();
  const std::string where = std::string(name) + " " + std::to_string(y) + "-" + std::to_string(m) +
                            "-" + std::to_string(d) + " lat " + std::to_string(lat) + " lon " +
                            std::to_string(lon) + " sine " + std::to_string(horizonSine);
  solar::TimeText text;
  try {
    text = event(coef, y, m, d, lat, lon, horizonSine);
  } catch (const solar::Int16Overflow&) {
    // An Int16Overflow is an accepted outcome with no text to check. Another exception type would
    // escape and stop the fuzzer.
    return;
  }
  FUZZ_CHECK(IsTimeText(text), where + " gave \"" + text + "\"");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Values are drawn in call order, so reordering the calls changes what a saved input means. Once
  // the data runs out each range yields its minimum: an empty input gives 1901-01-01 at latitude
  // -90, longitude -180.
  FuzzedDataProvider in(data, size);
  const auto year = in.ConsumeIntegralInRange<std::int16_t>(1901, 2099);
  const auto month = in.ConsumeIntegralInRange<std::int16_t>(1, 12);
  // Drawn independently of the month, so days such as 31 February also reach the calculation.
  const auto day = in.ConsumeIntegralInRange<std::int16_t>(1, 31);
  const float lat = in.ConsumeFloatingPointInRange<float>(-90.0f, 90.0f);
  const float lon = in.ConsumeFloatingPointInRange<float>(-180.0f, 180.0f);
  // Taken last, so that an input of the station table's days keeps its date
  // and place.
  const double sine = in.PickValueInArray({solar::kHorizonSine, solar::kObservatoryHorizonSine,
                                           solar::kCivilTwilightSine, solar::kNauticalTwilightSine,
                                           solar::kAstronomicalTwilightSine});
  Check(solar::Calsunrise, "sunrise", year, month, day, lat, lon, sine);
  Check(solar::Calsunset, "sunset", year, month, day, lat, lon, sine);
  return 0;
}
