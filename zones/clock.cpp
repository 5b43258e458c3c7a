#include "zones/clock.h"

#include <cstdio>

namespace minasera::zones {

const Clock& JstClock() {
  static const FixedClock jst("JST", std::chrono::hours(9));
  return jst;
}

const Clock& UtcClock() {
  static const FixedClock utc("UTC", std::chrono::seconds(0));
  return utc;
}

namespace {

bool Digit(char c) {
  return c >= '0' && c <= '9';
}

}  // namespace

FixedOffsetText ReadFixedOffset(std::string_view text) {
  FixedOffsetText r;
  constexpr std::string_view kUtc = "UTC";
  if (text.substr(0, kUtc.size()) != kUtc) {
    return r;
  }
  std::string_view rest = text.substr(kUtc.size());
  if (rest.empty()) {
    r.shaped = r.inRange = true;
    r.clock.emplace(std::string(kUtc), std::chrono::seconds(0));
    return r;
  }
  if (rest[0] != '+' && rest[0] != '-') {
    return r;
  }
  const int sign = rest[0] == '-' ? -1 : 1;
  rest.remove_prefix(1);
  std::size_t n = 0;
  while (n < rest.size() && n < 3 && Digit(rest[n])) {
    ++n;
  }
  if (n == 0 || n > 2) {
    return r;
  }
  const int hours = n == 1 ? rest[0] - '0' : (rest[0] - '0') * 10 + (rest[1] - '0');
  rest.remove_prefix(n);
  int minutes = 0;
  if (!rest.empty()) {
    if (rest.size() != 3 || rest[0] != ':' || !Digit(rest[1]) || !Digit(rest[2])) {
      return r;
    }
    minutes = (rest[1] - '0') * 10 + (rest[2] - '0');
    if (minutes > 59) {
      return r;
    }
  }
  r.shaped = true;
  const std::chrono::minutes offset{sign * (hours * 60 + minutes)};
  if (offset < kLowestOffset || offset > kHighestOffset) {
    return r;
  }
  r.inRange = true;
  char name[16];
  std::snprintf(name, sizeof name, "UTC%c%02d:%02d", sign < 0 ? '-' : '+', hours, minutes);
  r.clock.emplace(name, offset);
  return r;
}

}  // namespace minasera::zones
