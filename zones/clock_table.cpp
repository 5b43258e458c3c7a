#include "zones/clock_table.h"

#include "zones/time_text.h"

namespace minasera::zones {

stations::AnnualTable ClockTable(const std::vector<ClockDay>& days, int year) {
  stations::AnnualTable table = stations::AnnualTable::Empty();
  for (const ClockDay& day : days) {
    const std::chrono::year_month_day ymd(day.date);
    if (static_cast<int>(ymd.year()) != year) {
      continue;
    }
    const int m = static_cast<int>(static_cast<unsigned>(ymd.month()));
    const int d = static_cast<int>(static_cast<unsigned>(ymd.day()));
    for (const auto& [kind, col] : {std::pair{EventKind::kSunrise, stations::SunriseColumn(m)},
                                    std::pair{EventKind::kSunset, stations::SunsetColumn(m)}}) {
      ClockSlot first = day[kind];
      first.count = first.count > 1 ? 1 : first.count;
      table.SetTextMatrix(d, col, SlotText(first, Resolution::kMinute));
    }
  }
  return table;
}

std::string ClockNote(const std::vector<ClockDay>& days, const Clock& clock) {
  const bool utc = clock.Name() == UtcClock().Name();
  std::string note = "Times in " + std::string(clock.Name());
  note += utc ? ", rows by UTC date."
              : ", rows by its dates, each on the clock in force at its moment.";
  std::string twice;
  bool none = false;
  for (const ClockDay& day : days) {
    for (const auto& [kind, name] :
         {std::pair{EventKind::kSunrise, "sunrise"}, std::pair{EventKind::kSunset, "sunset"}}) {
      const ClockSlot& slot = day[kind];
      if (slot.count > 1) {
        twice += (twice.empty() ? "" : ", ") + DateText(day.date) + " " + name + " " +
                 SlotText(slot, Resolution::kMinute);
      }
      none = none || (slot.empty() && slot.polar == Polar::kNone);
    }
  }
  if (!twice.empty()) {
    note += " Twice on a date, its cell shows the first: " + twice + ".";
  }
  if (none) {
    note += " A blank cell: that night the event passed midnight.";
  }
  return note;
}

}  // namespace minasera::zones
