#pragma once

#include "ephemeris/conventions.h"
#include "ephemeris/instant.h"
#include "ephemeris/site.h"
#include "ephemeris/sun_track.h"

namespace minasera::ephemeris {

// What a day holds of one event.
enum class Outcome {
  kFound,  // the event happens; Event::when holds its instant
  // No such event in the day, because the sun stays on one side of the
  // horizon where the event would have to happen: for a rise, the side it
  // is on at the day's start; for a set, the side at the day's end. Up is
  // the table's "****", down its "----". With no crossing at all the sun is
  // on that side all day (polar day or night, a twilight that lasts the
  // night through or never comes); on the days a polar day or night begins
  // or ends one of the two events may be found and the other not.
  kUp,
  kDown,
};

struct Event {
  Outcome outcome = Outcome::kDown;
  UtcSeconds when = 0;  // with kFound only
};

// The rise (the sun going up through the horizon) and the set (going down)
// of one day. Where the sun crosses more often in the day, near the poles,
// the first rise and the last set.
struct DayEvents {
  Event rise;
  Event set;
};

// How far before and after the day the search looks, seconds: the track
// must cover [start - kSearchMargin, end + kSearchMargin].
inline constexpr double kSearchMargin = 3600;

// The events of the day [start, end) at the site, taken at horizon, each
// instant to 1 ms of the root of the sun's altitude as Site::See gives it.
// start < end; a track that does not cover the search throws
// std::out_of_range.
//
// The search samples the sun's height above the horizon at most an hour
// apart, from kSearchMargin before start to as much after end. Where three
// samples show a turn (a culmination) within 4 degrees of the horizon, the
// turn itself is found and sampled, so that the height runs one way between
// neighbouring samples and every crossing shows as a change of sign; each is
// then found by Brent's method. The height changes by less than 2 degrees
// within an hour of a turn (its second derivative is under 4 degrees per
// hour squared), so no turn farther from the horizon can hide a crossing.
DayEvents FindDayEvents(const SunTrack& track, const Site& site, const EventHorizon& horizon,
                        UtcSeconds start, UtcSeconds end);

}  // namespace minasera::ephemeris
