#pragma once

#include <chrono>
#include <string>

#include "zones/instant.h"
#include "zones/on_clock.h"

namespace minasera::zones {

// "YYYY-MM-DD".
std::string DateText(Date date);

// A time of its date: "0805" to the minute, "08:05:12" to the second.
std::string TimeOfDayText(std::chrono::seconds ofDay, Resolution resolution);

// A UTC instant with its own date: "2026-05-11T14:59Z", to the second
// "2026-05-11T14:59:57Z".
std::string InstantText(Instant at, Resolution resolution);

// A clock's offset: "+09:00", "-03:30", "+00:00"; with its seconds where it
// has any, as some zones' local mean times before 1972 ("+00:19:32").
std::string OffsetText(std::chrono::seconds offset);

// The times of a slot as a row of a clock's date writes them: one time
// ("0805"), two joined by a blank ("0003 2358"), the marker "****" or
// "----", or "" where the event falls on neither this date nor is polar.
std::string SlotText(const ClockSlot& slot, Resolution resolution);

// Their offsets in the same way ("+00:00", "+00:00 +00:00"); "" for none.
std::string SlotOffsetText(const ClockSlot& slot);

}  // namespace minasera::zones
