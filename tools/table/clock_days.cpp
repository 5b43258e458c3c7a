#include "tools/table/clock_days.h"

#include <span>

#include "places/rejection.h"
#include "places/shown.h"
#include "zones/on_clock.h"
#include "zones/tz_clock.h"

namespace minasera::tools {

Span YearSpan(int year) {
  using namespace std::chrono;
  return {sys_days(std::chrono::year(year) / January / 1),
          sys_days(std::chrono::year(year) / December / 31), year};
}

Span DateSpan(int year, int month, int day) {
  const zones::Date d = std::chrono::sys_days(
      std::chrono::year(year) / static_cast<unsigned>(month) / static_cast<unsigned>(day));
  return {d, d, year};
}

std::vector<zones::OwnDay> OwnDaysAround(const solar::Coef& coef, float latitude, float longitude,
                                         const zones::Depressions& depressions, const Span& span) {
  const std::chrono::days around(zones::kDaysAround);
  return zones::ModelDays(coef, latitude, longitude, depressions, span.first - around,
                          span.last + around);
}

bool FitsJstDay(const std::vector<zones::OwnDay>& around, const Span& span) {
  std::span<const zones::OwnDay> within(around);
  while (!within.empty() && within.front().date < span.first) {
    within = within.subspan(1);
  }
  while (!within.empty() && within.back().date > span.last) {
    within = within.first(within.size() - 1);
  }
  return zones::FallOnOwnDates(within, zones::JstClock(), zones::Resolution::kMinute);
}

std::unique_ptr<zones::Clock> ClockNamed(const std::string& name) {
  zones::ClockLookup found = zones::FindClock(name);
  if (found.clock) {
    return std::move(found.clock);
  }
  if (found.offsetOutOfRange) {
    throw Rejection{"--zone: a fixed offset must be from UTC-12:00 to UTC+14:00: " + Shown(name)};
  }
  if (!found.suggestion.empty()) {
    throw Rejection{"unknown time zone: " + Shown(name) + " — did you mean " + found.suggestion +
                    "?"};
  }
  throw Rejection{"unknown time zone: " + Shown(name) +
                  " (an IANA name such as Europe/London, or a fixed offset such as UTC+05:30)"};
}

}  // namespace minasera::tools
