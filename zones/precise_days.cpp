#include "zones/precise_days.h"

#include <cmath>

#include "ephemeris/events.h"
#include "ephemeris/instant.h"
#include "ephemeris/site.h"

namespace minasera::zones {

namespace {

using ephemeris::kSecondsPerDay;

constexpr double kSecondsPerDegree = 240;  // of longitude, in mean solar time

double MidnightOf(Date d) {
  return static_cast<double>(d.time_since_epoch().count()) * kSecondsPerDay;
}

Instant InstantOf(ephemeris::UtcSeconds t) {
  return Instant(std::chrono::milliseconds(std::llround(t * 1000)));
}

void Put(EventSlot& slot, const ephemeris::Event& e) {
  switch (e.outcome) {
    case ephemeris::Outcome::kUp:
      slot.polar = Polar::kUpAllDay;
      return;
    case ephemeris::Outcome::kDown:
      slot.polar = Polar::kDownAllDay;
      return;
    case ephemeris::Outcome::kFound:
      break;
  }
  slot.Add(FromExact(InstantOf(e.when)));
}

}  // namespace

ephemeris::SunTrack PreciseTrack(Date first, Date last) {
  // Local mean midnight lies within 12 hours of 00:00 UTC either way.
  const double half = kSecondsPerDay / 2;
  return ephemeris::SunTrack(MidnightOf(first) - half - ephemeris::kSearchMargin,
                             MidnightOf(last) + kSecondsPerDay + half + ephemeris::kSearchMargin);
}

std::vector<OwnDay> PreciseDays(const ephemeris::SunTrack& track, double latitude, double longitude,
                                const PreciseHorizons& horizons, Date first, Date last) {
  std::vector<OwnDay> days;
  if (last < first) {
    return days;
  }
  const ephemeris::Site site(latitude, longitude);
  const double offset = longitude * kSecondsPerDegree;
  days.reserve(static_cast<std::size_t>((last - first).count()) + 1);
  for (Date d = first; d <= last; d += std::chrono::days(1)) {
    const double start = MidnightOf(d) - offset;
    const double end = start + kSecondsPerDay;
    OwnDay day;
    day.date = d;
    day.noon = InstantOf(start + kSecondsPerDay / 2);
    const ephemeris::DayEvents main =
        ephemeris::FindDayEvents(track, site, horizons.horizon, start, end);
    Put(day[EventKind::kSunrise], main.rise);
    Put(day[EventKind::kSunset], main.set);
    if (horizons.twilight) {
      const ephemeris::DayEvents twilight =
          ephemeris::FindDayEvents(track, site, *horizons.twilight, start, end);
      Put(day[EventKind::kDawn], twilight.rise);
      Put(day[EventKind::kDusk], twilight.set);
    }
    days.push_back(day);
  }
  return days;
}

}  // namespace minasera::zones
