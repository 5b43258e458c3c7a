#pragma once

#include <optional>
#include <vector>

#include "ephemeris/conventions.h"
#include "ephemeris/sun_track.h"
#include "zones/instant.h"

namespace minasera::zones {

// The horizons a place's events are taken at by the precise ephemeris
// (ephemeris/conventions.h): sunrise and sunset at horizon, and dawn and
// dusk as the rise and set at twilight, when given.
struct PreciseHorizons {
  ephemeris::EventHorizon horizon = ephemeris::kStationHorizon;
  std::optional<ephemeris::EventHorizon> twilight;
};

// The sun's track that PreciseDays needs for the own days first to last at
// any longitude.
ephemeris::SunTrack PreciseTrack(Date first, Date last);

// The place's own days first to last by the precise ephemeris: each its
// local mean solar day, from 00:00 local mean time (the longitude's hours
// before 00:00 UTC of the date) for 24 hours, with the rise and set that
// ephemeris::FindDayEvents finds in it, each instant to the millisecond and
// its minute rounded from it (FromExact). Where an event has none that day
// its polar outcome stands: up as kUpAllDay ("****"), down as kDownAllDay
// ("----"); on the day a polar day or night begins or ends one of the two
// may be found and the other stand for the side the sun keeps. latitude
// -90..90, longitude -180..180, decimal degrees; the track must cover the
// days (PreciseTrack), else std::out_of_range.
std::vector<OwnDay> PreciseDays(const ephemeris::SunTrack& track, double latitude, double longitude,
                                const PreciseHorizons& horizons, Date first, Date last);

}  // namespace minasera::zones
