#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "zones/clock.h"

namespace minasera::zones {

// The clock a user names with --zone: a fixed offset ("UTC+05:30", "UTC-10",
// "UTC", see ReadFixedOffset), or a zone of the system's tz database
// (/usr/share/zoneinfo, Debian's tzdata, or $TZDIR) by its IANA name, with
// its changes of offset and daylight saving time ("Europe/London",
// "America/New_York", "Asia/Tokyo"), read through cctz, which also follows
// each zone's rule past the last change its file lists. A name is letters,
// digits and "/_+-" in parts that start with neither "." nor "/"; a path
// or anything else is no name.
struct ClockLookup {
  std::unique_ptr<Clock> clock;   // null when not found
  bool offsetOutOfRange = false;  // a fixed offset beyond UTC-12:00..UTC+14:00
  std::string suggestion;         // a zone whose name differs in case only, or ""
};
ClockLookup FindClock(std::string_view name);

}  // namespace minasera::zones
