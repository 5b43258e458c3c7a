#include "zones/on_clock.h"

#include <algorithm>
#include <stdexcept>

namespace minasera::zones {

namespace {

using std::chrono::floor;
using std::chrono::milliseconds;
using std::chrono::minutes;
using std::chrono::seconds;

// Nearest multiple of unit, halves up.
template <typename Unit>
milliseconds Rounded(milliseconds t) {
  return floor<Unit>(t + floor<milliseconds>(Unit(1)) / 2);
}

}  // namespace

ClockTime OnClock(const EventTime& time, const Clock& clock, Resolution resolution) {
  const seconds offset = clock.OffsetAt(time.exact);
  milliseconds local;
  if (resolution == Resolution::kMinute && offset % minutes(1) == seconds(0)) {
    local = time.minute.time_since_epoch() + offset;
  } else if (resolution == Resolution::kMinute) {
    local = Rounded<minutes>(time.exact.time_since_epoch() + offset);
  } else {
    local = Rounded<seconds>(time.exact.time_since_epoch() + offset);
  }
  const Date date = floor<std::chrono::days>(std::chrono::sys_time<milliseconds>(local));
  ClockTime t;
  t.at = Instant(local - offset);
  t.offset = offset;
  t.date = date;
  t.ofDay = floor<seconds>(local - date.time_since_epoch());
  return t;
}

std::vector<ClockDay> DaysOnClock(const std::vector<OwnDay>& days, const Clock& clock, Date first,
                                  Date last, Resolution resolution) {
  std::vector<ClockDay> out;
  if (last < first) {
    return out;
  }
  out.resize(static_cast<std::size_t>((last - first).count()) + 1);
  for (std::size_t i = 0; i < out.size(); ++i) {
    out[i].date = first + std::chrono::days(static_cast<int>(i));
  }
  const auto slotOf = [&](Date date, std::size_t kind) -> ClockSlot* {
    if (date < first || date > last) {
      return nullptr;
    }
    return &out[static_cast<std::size_t>((date - first).count())].events[kind];
  };
  // The moments first, in the days' order, which is time order for a kind.
  for (const OwnDay& day : days) {
    for (std::size_t k = 0; k < kEventKinds; ++k) {
      const EventSlot& own = day.events[k];
      for (std::uint8_t i = 0; i < own.count; ++i) {
        const ClockTime t = OnClock(own.times[i], clock, resolution);
        if (ClockSlot* slot = slotOf(t.date, k)) {
          if (slot->count >= EventSlot::kCapacity) {
            throw std::length_error("more than two events of a kind on one date");
          }
          slot->times[slot->count++] = t;
        }
      }
    }
  }
  // Then the markers, where a date got no moment of their kind.
  for (const OwnDay& day : days) {
    const Date noonDate = floor<std::chrono::days>(
        std::chrono::sys_time<milliseconds>(day.noon + clock.OffsetAt(day.noon)));
    for (std::size_t k = 0; k < kEventKinds; ++k) {
      if (day.events[k].polar == Polar::kNone) {
        continue;
      }
      if (ClockSlot* slot = slotOf(noonDate, k); slot != nullptr && slot->empty()) {
        slot->polar = day.events[k].polar;
      }
    }
  }
  return out;
}

bool FallOnOwnDates(std::span<const OwnDay> days, const Clock& clock, Resolution resolution) {
  return std::all_of(days.begin(), days.end(), [&](const OwnDay& day) {
    return std::all_of(day.events.begin(), day.events.end(), [&](const EventSlot& slot) {
      return std::all_of(
          slot.times.begin(), slot.times.begin() + slot.count,
          [&](const EventTime& t) { return OnClock(t, clock, resolution).date == day.date; });
    });
  });
}

}  // namespace minasera::zones
