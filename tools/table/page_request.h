#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace minasera::tools {

// The printed table page asked for: a catalogue station's, or that of a
// place given as --at takes it, for a year of 1901-2099, with the times in
// JST, in UTC or on the clock --zone names.
struct PageRequest {
  std::string station;  // the exact catalogue name; empty for a place
  std::string at;       // the place as --at took it (ParsePlace); empty for a station
  int year = 0;
  bool utc = false;
  std::string zone;  // --zone's clock; empty for JST or UTC

  bool operator==(const PageRequest&) const = default;
};

// The page maker's arguments for the request, after its program name:
//   [--utc | --zone ZONE] STATION YEAR
//   [--utc | --zone ZONE] --at LAT,LON YEAR
// in that order, the year as four digits.
std::vector<std::string> HelperArguments(const PageRequest& request);

// The request that HelperArguments gave args, or nothing when args are not
// exactly one of its forms: an unknown option or one out of its place, a
// zone that zones::FindClock does not find, a
// STATION that is no exact catalogue name, a place that ParsePlace refuses,
// a year that is not four digits of 1901-2099, or any argument missing or
// left over.
std::optional<PageRequest> ReadHelperArguments(const std::vector<std::string>& args);

// How the page maker says why it made no page: one line on its standard
// error that starts with this, the reason after it. Whatever else is
// written there (a library's warnings, the Qt platform's notes) is no
// message of the maker's and is not passed on.
inline constexpr std::string_view kHelperMessageStart = "minasera-table-pdf: ";

}  // namespace minasera::tools
