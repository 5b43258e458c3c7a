#pragma once

#include <optional>
#include <string>
#include <string_view>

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

}  // namespace minasera::tools
