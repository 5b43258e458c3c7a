#include "zones/time_text.h"

#include <cstdio>
#include <cstdlib>

#include "solar/sunrise.h"

namespace minasera::zones {

namespace {

using std::chrono::seconds;

}  // namespace

std::string DateText(Date date) {
  const std::chrono::year_month_day ymd(date);
  char buf[32];
  std::snprintf(buf, sizeof buf, "%04d-%02u-%02u", static_cast<int>(ymd.year()),
                static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()));
  return buf;
}

std::string TimeOfDayText(seconds ofDay, Resolution resolution) {
  const long long s = ofDay.count();
  char buf[32];
  if (resolution == Resolution::kMinute) {
    std::snprintf(buf, sizeof buf, "%02lld%02lld", s / 3600, s / 60 % 60);
  } else {
    std::snprintf(buf, sizeof buf, "%02lld:%02lld:%02lld", s / 3600, s / 60 % 60, s % 60);
  }
  return buf;
}

std::string InstantText(Instant at, Resolution resolution) {
  const Date date = std::chrono::floor<std::chrono::days>(at);
  const long long s =
      std::chrono::floor<seconds>(at - std::chrono::sys_time<std::chrono::milliseconds>(date))
          .count();
  char buf[48];
  if (resolution == Resolution::kMinute) {
    std::snprintf(buf, sizeof buf, "%sT%02lld:%02lldZ", DateText(date).c_str(), s / 3600,
                  s / 60 % 60);
  } else {
    std::snprintf(buf, sizeof buf, "%sT%02lld:%02lld:%02lldZ", DateText(date).c_str(), s / 3600,
                  s / 60 % 60, s % 60);
  }
  return buf;
}

std::string OffsetText(seconds offset) {
  const long long s = std::llabs(offset.count());
  const char sign = offset.count() < 0 ? '-' : '+';
  char buf[32];
  if (s % 60 != 0) {
    std::snprintf(buf, sizeof buf, "%c%02lld:%02lld:%02lld", sign, s / 3600, s / 60 % 60, s % 60);
  } else {
    std::snprintf(buf, sizeof buf, "%c%02lld:%02lld", sign, s / 3600, s / 60 % 60);
  }
  return buf;
}

std::string SlotText(const ClockSlot& slot, Resolution resolution) {
  if (slot.empty()) {
    switch (slot.polar) {
      case Polar::kUpAllDay:
        return solar::kSunUpAllDay;
      case Polar::kDownAllDay:
        return solar::kSunDownAllDay;
      case Polar::kNone:
        return {};
    }
  }
  std::string text;
  for (std::uint8_t i = 0; i < slot.count; ++i) {
    text += (i == 0 ? "" : " ") + TimeOfDayText(slot.times[i].ofDay, resolution);
  }
  return text;
}

std::string SlotOffsetText(const ClockSlot& slot) {
  std::string text;
  for (std::uint8_t i = 0; i < slot.count; ++i) {
    text += (i == 0 ? "" : " ") + OffsetText(slot.times[i].offset);
  }
  return text;
}

}  // namespace minasera::zones
