#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "places/place_refusal.h"

namespace minasera::tools {

// A place given with --at instead of a catalogue station.
struct Place {
  float latitude = 0;   // decimal degrees, north positive, as the model takes it
  float longitude = 0;  // decimal degrees, east positive
  std::string latText;  // "35 33 12 N" or "35.5533 N"
  std::string lonText;  // "139 46 52 E" or "139.7811 E"
};

// Reads the value of --at, in one of two forms:
//  - the station data's own "DD MM SS H,DDD MM SS H", e.g.
//    "35 33 12 N,139 46 52 E": one or two digits of latitude degrees (0 to
//    90), one to three of longitude degrees (0 to 180), two digits each of
//    minutes and seconds below 60, N or S, E or W; blanks around the comma
//    are allowed. The digits go through the catalogue's own coordinate step,
//    so a station's coordinates give that station's latitude and longitude
//    bit for bit. Shorter degrees are zero-padded to full width first:
//    "40 42 46 N,74 00 22 W" is "40 42 46 N,074 00 22 W" in every respect,
//    latText and lonText included ("074 00 22 W").
//  - decimal degrees "LAT,LON", e.g. "35.5533,139.7811": an optional sign,
//    digits and an optional fraction, north and east positive, latitude
//    -90..90, longitude -180..180, each rounded to the nearest single.
// Throws Rejection with the refusal's ToolText for anything else.
Place ParsePlace(std::string_view text);

// The same reading, without a throw: the place, or why it is none.
struct PlaceReading {
  std::optional<Place> place;
  PlaceRefusal refusal;  // when place is empty
};
PlaceReading ReadPlace(std::string_view text);

}  // namespace minasera::tools
