#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "zones/clock.h"
#include "zones/on_clock.h"

namespace minasera::tools {

// How a row of a clock's date writes its times: each as its date's local
// time on the clock ("0805"), or as its UTC instant ("2026-05-11T14:59Z").
enum class ClockWriting { kLocalTimes, kUtcInstants };

// The text of one event of a clock's date in a CSV line or a JSON day: the
// slot's times joined by a blank, a marker, or "" where it has neither; to
// the second with kSecond ("08:05:12", "2026-05-11T14:59:57Z"), the slot's
// times then rounded to the second (zones::OnClock).
std::string SlotAsWritten(const zones::ClockSlot& slot, ClockWriting how,
                          zones::Resolution resolution = zones::Resolution::kMinute);

// Appends the CSV lines "<prefix>date[,dawn],sunrise,sunset[,dusk]" of days.
void AppendClockRows(std::string& buf, std::string_view prefix,
                     const std::vector<zones::ClockDay>& days, bool twilight, ClockWriting how,
                     zones::Resolution resolution = zones::Resolution::kMinute);

}  // namespace minasera::tools
