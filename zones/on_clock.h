#pragma once

#include <array>
#include <chrono>
#include <span>
#include <vector>

#include "zones/clock.h"
#include "zones/instant.h"

namespace minasera::zones {

// How finely a time is written: HHMM, or HH:MM:SS.
enum class Resolution { kMinute, kSecond };

// One event's moment as written on a clock, rounded to the resolution.
struct ClockTime {
  Instant at;                   // the moment written, UTC
  std::chrono::seconds offset;  // the clock's offset at the event's moment
  Date date;                    // its date on the clock
  std::chrono::seconds ofDay;   // its time of that date, 0 to 86399 s
};

// The moment on clock. To the minute on a clock whose offset is whole
// minutes, the source's own minute (EventTime::minute) with the offset
// added; otherwise the exact instant with the offset added, rounded to the
// nearest minute or second, halves up.
ClockTime OnClock(const EventTime& time, const Clock& clock, Resolution resolution);

// One kind of event on one of a clock's dates.
struct ClockSlot {
  std::array<ClockTime, EventSlot::kCapacity> times{};
  std::uint8_t count = 0;
  Polar polar = Polar::kNone;  // with count 0: the marker of the own day
                               // whose noon falls on the date, else kNone
  bool empty() const { return count == 0; }
};

struct ClockDay {
  Date date;
  std::array<ClockSlot, kEventKinds> events{};
  const ClockSlot& operator[](EventKind k) const { return events[static_cast<std::size_t>(k)]; }
};

// The clock's dates first to last, each with the events that fall on it,
// in time order, from days: a place's own days, in date order, that cover
// them — every own day within two days of a date in first..last, as no
// clock of a place is more than about a day from its mean solar time.
// A date without an event of a kind takes the marker of the own day whose
// noon falls on it; without that, polar stays kNone and the slot is empty:
// the event passed that clock's midnight.
std::vector<ClockDay> DaysOnClock(const std::vector<OwnDay>& days, const Clock& clock, Date first,
                                  Date last, Resolution resolution);

// Whether every event of days falls on its own day's date on clock, and so
// the clock's dates are the days' dates: for the model on JST, whether every
// minute lies in 0..1439 after 00:00 JST of its date.
bool FallOnOwnDates(std::span<const OwnDay> days, const Clock& clock, Resolution resolution);

// The days that DaysOnClock needs around first..last.
inline constexpr int kDaysAround = 2;

}  // namespace minasera::zones
