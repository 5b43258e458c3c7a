#include "zones/model_days.h"

#include <cmath>
#include <cstdint>

#include "solar/constants.h"
#include "solar/sunrise.h"

namespace minasera::zones {

namespace {

using std::chrono::hours;
using std::chrono::milliseconds;
using std::chrono::minutes;

constexpr double kMillisecondsPerHour = 3600000;

// The event of a clock of the model: its UTC instant, counted from 00:00
// UTC of the date as J less the model's zone hours.
void Put(EventSlot& slot, const solar::EventClock& c, Date date) {
  switch (c.found) {
    case solar::HourAngle::kAboveAllDay:
      slot.polar = Polar::kUpAllDay;
      return;
    case solar::HourAngle::kBelowAllDay:
      slot.polar = Polar::kDownAllDay;
      return;
    case solar::HourAngle::kFound:
      break;
  }
  const Instant midnight(date.time_since_epoch());
  const auto zone = static_cast<std::int32_t>(solar::kZoneHours) * 60;
  EventTime t;
  t.minute = midnight + minutes(c.minutes - zone);
  t.exact = midnight + milliseconds(std::llround((c.J - solar::kZoneHours) * kMillisecondsPerHour));
  slot.Add(t);
}

}  // namespace

std::vector<OwnDay> ModelDays(const solar::Coef& coef, float latitude, float longitude,
                              const Depressions& depressions, Date first, Date last) {
  std::vector<OwnDay> days;
  if (last < first) {
    return days;
  }
  days.reserve(static_cast<std::size_t>((last - first).count()) + 1);
  const milliseconds noon(std::llround(
      (12 - static_cast<double>(longitude) / solar::kDegreesPerHour) * kMillisecondsPerHour));
  for (Date d = first; d <= last; d += std::chrono::days(1)) {
    const std::chrono::year_month_day ymd(d);
    const auto y = static_cast<std::int16_t>(static_cast<int>(ymd.year()));
    const auto m = static_cast<std::int16_t>(static_cast<unsigned>(ymd.month()));
    const auto dd = static_cast<std::int16_t>(static_cast<unsigned>(ymd.day()));
    OwnDay day;
    day.date = d;
    day.noon = Instant(d.time_since_epoch()) + noon;
    const solar::DayClocks main =
        solar::CalsunriseSunsetClocks(coef, y, m, dd, latitude, longitude, depressions.horizonSine);
    Put(day[EventKind::kSunrise], main.sunrise, d);
    Put(day[EventKind::kSunset], main.sunset, d);
    if (depressions.twilightSine) {
      const solar::DayClocks twilight = solar::CalsunriseSunsetClocks(
          coef, y, m, dd, latitude, longitude, *depressions.twilightSine);
      Put(day[EventKind::kDawn], twilight.sunrise, d);
      Put(day[EventKind::kDusk], twilight.sunset, d);
    }
    days.push_back(day);
  }
  return days;
}

}  // namespace minasera::zones
