#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "ephemeris/conventions.h"

namespace minasera::tools {

// The depressions of the sun's centre the tool takes its events at, by the
// names --horizon and --twilight take.

// Where sunrise and sunset are taken: the station table's horizon (0.9033
// degrees below, for an eye 15 ft above the sea; the default and the
// window's), or the observatory's convention (50' below, an eye at sea
// level).
enum class Horizon { kStation, kObservatory };

// The twilight whose begin (dawn) and end (dusk) are added: the sun's
// centre 6, 12 or 18 degrees below the horizon.
enum class Twilight { kCivil, kNautical, kAstronomical };

// "station", "observatory"; nothing for any other text.
std::optional<Horizon> HorizonNamed(std::string_view name);
// "civil", "nautical", "astronomical"; nothing for any other text.
std::optional<Twilight> TwilightNamed(std::string_view name);

std::string_view NameOf(Horizon horizon);
std::string_view NameOf(Twilight twilight);

// Every name, as a refusal lists them: "station or observatory",
// "civil, nautical or astronomical".
const std::string& HorizonNames();
const std::string& TwilightNames();

// The sine of the depression, as the model takes it (solar/constants.h).
double SineOf(Horizon horizon);
double SineOf(Twilight twilight);

// The same convention for the precise ephemeris (ephemeris/conventions.h):
// the station table's horizon as the same 0.9033 degrees of the centre, the
// observatory's as the upper limb with the sun's semidiameter of the moment
// and the observatory's refraction, 35'08", and the twilights as the
// centre's 6, 12 and 18 degrees.
ephemeris::EventHorizon PreciseOf(Horizon horizon);
ephemeris::EventHorizon PreciseOf(Twilight twilight);

// What computes the events (--ephemeris): the station table's closed-form
// model (the default, the window's and the page's), or the sun's apparent
// place from the IAU's routines (ephemeris/).
enum class Ephemeris { kModel, kPrecise };

// "model", "precise"; nothing for any other text.
std::optional<Ephemeris> EphemerisNamed(std::string_view name);
std::string_view NameOf(Ephemeris ephemeris);
// "model or precise".
const std::string& EphemerisNames();

}  // namespace minasera::tools
