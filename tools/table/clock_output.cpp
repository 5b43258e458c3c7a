#include "tools/table/clock_output.h"

#include "zones/time_text.h"

namespace minasera::tools {

namespace {

using zones::ClockDay;
using zones::ClockSlot;
using zones::EventKind;
using zones::Resolution;

}  // namespace

std::string SlotAsWritten(const ClockSlot& slot, ClockWriting how, Resolution resolution) {
  if (how == ClockWriting::kLocalTimes || slot.empty()) {
    return zones::SlotText(slot, resolution);
  }
  std::string text;
  for (std::uint8_t i = 0; i < slot.count; ++i) {
    text += (i == 0 ? "" : " ") + zones::InstantText(slot.times[i].at, resolution);
  }
  return text;
}

void AppendClockRows(std::string& buf, std::string_view prefix, const std::vector<ClockDay>& days,
                     bool twilight, ClockWriting how, Resolution resolution) {
  for (const ClockDay& day : days) {
    buf += prefix;
    buf += zones::DateText(day.date);
    if (twilight) {
      buf += ',' + SlotAsWritten(day[EventKind::kDawn], how, resolution);
    }
    buf += ',' + SlotAsWritten(day[EventKind::kSunrise], how, resolution);
    buf += ',' + SlotAsWritten(day[EventKind::kSunset], how, resolution);
    if (twilight) {
      buf += ',' + SlotAsWritten(day[EventKind::kDusk], how, resolution);
    }
    buf += '\n';
  }
}

}  // namespace minasera::tools
