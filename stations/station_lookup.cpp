#include "stations/station_lookup.h"

#include "stations/utf8.h"
#include "stations/wide_forms.h"

namespace minasera::stations {

std::string FoldStationText(std::string_view text) {
  std::string out = FoldWideForms(text);
  for (char& ch : out) {
    if (ch >= 'a' && ch <= 'z') {
      ch = static_cast<char>(ch - 'a' + 'A');
    }
  }
  const std::size_t first = out.find_first_not_of(' ');
  if (first == std::string::npos) {
    return {};
  }
  return out.substr(first, out.find_last_not_of(' ') - first + 1);
}

StationLookup LookupStation(std::string_view text) {
  StationLookup result;
  const std::string key = FoldStationText(text);
  if (key.empty()) {
    return result;
  }
  const auto catalogue = StationCatalogue();
  for (const StationRecord& r : catalogue) {
    if (FoldStationText(r.Name) == key) {
      result.outcome = StationLookup::Outcome::kFound;
      result.station = &r;
      return result;
    }
  }
  for (const StationRecord& r : catalogue) {
    if (!r.Indicator.empty() && FoldStationText(r.Indicator) == key) {
      result.stations.push_back(&r);
    }
  }
  if (result.stations.size() == 1) {
    result.outcome = StationLookup::Outcome::kFound;
    result.station = result.stations.front();
    result.stations.clear();
    return result;
  }
  if (!result.stations.empty()) {
    result.outcome = StationLookup::Outcome::kSharedIndicator;
    return result;
  }
  // Bytes that are no UTF-8 text name no station, and would match inside
  // the names' characters (\x9d\xb1 is the end of 東). A valid key found
  // in a valid name starts and ends on its characters' bounds, since no
  // lead byte of UTF-8 is ever a continuation byte.
  if (!IsValidUtf8(key)) {
    return result;
  }
  for (const StationRecord& r : catalogue) {
    if (FoldStationText(r.Name).find(key) != std::string::npos) {
      result.stations.push_back(&r);
    }
  }
  if (result.stations.size() > kMaxCandidates) {
    result.stations.clear();
  }
  return result;
}

std::string NotFoundText(const StationLookup& lookup, std::string_view echo,
                         std::string_view noCandidateHint) {
  const auto echoed = std::string(echo);
  switch (lookup.outcome) {
    case StationLookup::Outcome::kFound:
      return {};
    case StationLookup::Outcome::kSharedIndicator: {
      std::string names;
      for (const StationRecord* r : lookup.stations) {
        names += (names.empty() ? "" : ", ");
        names += r->Name;
      }
      return "indicator " + echoed + " is shared by " + names + "; give the station name";
    }
    case StationLookup::Outcome::kUnknown:
      break;
  }
  std::string text = "unknown station: " + echoed;
  if (lookup.stations.empty()) {
    if (!noCandidateHint.empty()) {
      text += ' ';
      text += noCandidateHint;
    }
    return text;
  }
  text += " — did you mean ";
  for (std::size_t i = 0; i < lookup.stations.size(); ++i) {
    const StationRecord& r = *lookup.stations[i];
    text += (i == 0 ? "" : ", ");
    text += r.Name;
    if (!r.Indicator.empty()) {
      text += " (" + std::string(r.Indicator) + ")";
    }
  }
  return text + "?";
}

}  // namespace minasera::stations
