#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "stations/catalogue.h"

namespace minasera::stations {

// A station as a person types it, on a command line or anywhere else. The
// typed text and the catalogue's names and indicators are compared after
// the same folding (FoldStationText), so "rjtt", "ＲＪＴＴ" and "東京（羽田）"
// find their stations.
//
// In this order:
//   1. a name equal to the text: that station, even when the text is also
//      part of other names (旭川 is not 旭川(JSDF));
//   2. an indicator equal to the text: that station when exactly one has
//      it; when several share it (RJAH), all of them, in list order, and no
//      station;
//   3. otherwise unknown, with the stations whose names hold the text, in
//      list order, when there are 1 to kMaxCandidates of them; more than
//      that is no useful hint and gives none. A text that is not valid
//      UTF-8 (utf8.h) is part of no name.
// The empty text, blanks only and the separator "---" find nothing and
// have no candidates.
inline constexpr std::size_t kMaxCandidates = 5;

struct StationLookup {
  enum class Outcome { kFound, kSharedIndicator, kUnknown };
  Outcome outcome = Outcome::kUnknown;
  const StationRecord* station = nullptr;  // kFound only
  // kSharedIndicator: the stations of the indicator (two or more);
  // kUnknown: the candidates, 0 to kMaxCandidates. Records of the catalogue.
  std::vector<const StationRecord*> stations;
};

StationLookup LookupStation(std::string_view text);

// The text as the lookup compares it: the full-width forms U+FF01..U+FF5E
// become their ASCII characters U+0021..U+007E, the ideographic space
// U+3000 a blank, ASCII letters upper case; then blanks at either end are
// dropped. Nothing else changes, bytes that are not valid UTF-8 included.
std::string FoldStationText(std::string_view text);

// The one-line reason a lookup that found no station gives, after the
// caller's echo of the typed text (made safe for a terminal by the caller):
//   indicator RJAH is shared by 百里, 茨城; give the station name
//   unknown station: 羽田 — did you mean 東京(羽田) (RJTT)?
//   unknown station: どこか <noCandidateHint>
// Candidates without an indicator are named alone. noCandidateHint follows
// after a blank, or is left out when empty. Empty for kFound.
std::string NotFoundText(const StationLookup& lookup, std::string_view echo,
                         std::string_view noCandidateHint);

}  // namespace minasera::stations
