#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <span>
#include <string_view>

namespace minasera::stations {

// One station of the built-in catalogue. Texts are UTF-8.
struct StationRecord {
  std::string_view Name;       // display name, unique, the lookup key
  std::string_view LatDms;     // latitude north, six digits DDMMSS
  std::string_view LonDms;     // longitude east, seven digits DDDMMSS
  std::string_view Indicator;  // four upper-case letters, or empty
  float ElevFt;                // elevation above mean sea level, feet
};

inline constexpr std::size_t kStationCount = 186;
inline constexpr std::size_t kStationListSize = 188;
// Catalogue indices (from 0) where the second and third group begin; the
// station list puts a separator before each.
inline constexpr std::size_t kFirstWithoutIndicator = 129;
inline constexpr std::size_t kFirstHeliport = 138;
inline constexpr std::string_view kSeparator = "---";

// Whether a list text (UTF-16, as window texts hold it) is the separator.
inline bool IsSeparator(std::u16string_view text) {
  return std::equal(text.begin(), text.end(), kSeparator.begin(), kSeparator.end());
}

// The 186 records in list order.
std::span<const StationRecord> StationCatalogue();

// The 188 entries of the station list: the names with "---" at list
// positions 130 and 140 (counted from 1).
const std::array<std::string_view, kStationListSize>& StationList();

// The record whose Name equals name exactly (no case, blank or width
// folding), or nullptr. The separator and the empty text find nothing.
const StationRecord* FindStation(std::string_view name);

}  // namespace minasera::stations
