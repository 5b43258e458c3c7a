#include "tools/table/clock_output.h"

#include "zones/time_text.h"

namespace minasera::tools {

namespace {

using zones::ClockDay;
using zones::ClockSlot;
using zones::EventKind;
using zones::Resolution;

}  // namespace

std::string SlotAsWritten(const ClockSlot& slot, ClockWriting how) {
  if (how == ClockWriting::kLocalTimes || slot.empty()) {
    return zones::SlotText(slot, Resolution::kMinute);
  }
  std::string text;
  for (std::uint8_t i = 0; i < slot.count; ++i) {
    text += (i == 0 ? "" : " ") + zones::InstantText(slot.times[i].at, Resolution::kMinute);
  }
  return text;
}

void AppendClockRows(std::string& buf, const std::vector<ClockDay>& days, bool twilight,
                     ClockWriting how) {
  for (const ClockDay& day : days) {
    buf += zones::DateText(day.date);
    if (twilight) {
      buf += ',' + SlotAsWritten(day[EventKind::kDawn], how);
    }
    buf += ',' + SlotAsWritten(day[EventKind::kSunrise], how);
    buf += ',' + SlotAsWritten(day[EventKind::kSunset], how);
    if (twilight) {
      buf += ',' + SlotAsWritten(day[EventKind::kDusk], how);
    }
    buf += '\n';
  }
}

}  // namespace minasera::tools
