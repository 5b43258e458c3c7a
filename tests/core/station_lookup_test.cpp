#include "stations/station_lookup.h"

#include <gtest/gtest.h>

#include <string>

namespace minasera::stations {
namespace {

// What a typed text gives: the station's name when one is found, else the
// one-line reason with the tool's hint for no candidate.
std::string Outcome(std::string_view typed) {
  const StationLookup found = LookupStation(typed);
  if (found.station != nullptr) {
    EXPECT_EQ(found.outcome, StationLookup::Outcome::kFound);
    return "= " + std::string(found.station->Name);
  }
  return NotFoundText(found, typed, "(see --list)");
}

// The expected stations and candidates are read off the catalogue's rows
// (list positions in the comments), not off the lookup.
TEST(StationLookup, TypedTextToStationOrReason) {
  const std::pair<const char*, const char*> cases[] = {
      // Exact names, and an exact name that is also part of another (2).
      {"東京(羽田)", "= 東京(羽田)"},
      {"旭川", "= 旭川"},
      {"旭川(JSDF)", "= 旭川(JSDF)"},
      {"明石川崎(H)", "= 明石川崎(H)"},
      {"阿見", "= 阿見"},
      // Indicators in any case and width.
      {"RJTT", "= 東京(羽田)"},
      {"rjtt", "= 東京(羽田)"},
      {"rJtT", "= 東京(羽田)"},
      {"ＲＪＴＴ", "= 東京(羽田)"},
      {"ｒｊｔｔ", "= 東京(羽田)"},
      {"RJEC", "= 旭川"},
      // Full-width parentheses and letters as an input method types them,
      // and blanks around the text, the ideographic one included.
      {"東京（羽田）", "= 東京(羽田)"},
      {"旭川（ＪＳＤＦ）", "= 旭川(JSDF)"},
      {"旭川(jsdf)", "= 旭川(JSDF)"},
      {"明石川崎（Ｈ）", "= 明石川崎(H)"},
      {"　RJTT　", "= 東京(羽田)"},
      {" 東京(羽田) ", "= 東京(羽田)"},
      // A shared indicator names its stations (32, 33), echoing the text.
      {"RJAH", "indicator RJAH is shared by 百里, 茨城; give the station name"},
      {"rjah", "indicator rjah is shared by 百里, 茨城; give the station name"},
      // Part of one to five names: those, in list order.
      {"羽田", "unknown station: 羽田 — did you mean 東京(羽田) (RJTT)?"},
      {"東京", "unknown station: 東京 — did you mean 東京(羽田) (RJTT), 東京朝日(H), 東京(H)?"},
      {"千歳", "unknown station: 千歳 — did you mean 千歳(JSDF) (RJCJ), 新千歳 (RJCC)?"},
      {"jsdf", "unknown station: jsdf — did you mean 旭川(JSDF) (RJCA), 千歳(JSDF) (RJCJ)?"},
      {"（丘珠）", "unknown station: （丘珠） — did you mean 札幌(丘珠) (RJCO)?"},
      {"川崎", "unknown station: 川崎 — did you mean 明石川崎(H)?"},
      {"福",
       "unknown station: 福 — did you mean 福島 (RJSF), 福井 (RJNF), 福江 (RJFE), "
       "福岡 (RJFF), 福島県警察(H)?"},
      // Part of six or more names, or of none: no hint.
      {"田", "unknown station: 田 (see --list)"},
      {"島", "unknown station: 島 (see --list)"},
      {"(H)", "unknown station: (H) (see --list)"},
      {"どこか", "unknown station: どこか (see --list)"},
      {"RJT", "unknown station: RJT (see --list)"},
      {"東京(羽田)空港", "unknown station: 東京(羽田)空港 (see --list)"},
      {"---", "unknown station: --- (see --list)"},
      {"", "unknown station:  (see --list)"},
      {"　", "unknown station: 　 (see --list)"},
      // Bytes that are no UTF-8 text are part of no name, also where they
      // are the bytes of a name's character: the end of 東 (E6 9D B1), its
      // start, the last byte of 田 (E7 94 B0), a valid name cut off in 田.
      {"\x9d\xb1", "unknown station: \x9d\xb1 (see --list)"},
      {"\xe6\x9d", "unknown station: \xe6\x9d (see --list)"},
      {"\xb0", "unknown station: \xb0 (see --list)"},
      {"羽\xe7\x94", "unknown station: 羽\xe7\x94 (see --list)"},
      {"羽田\xff", "unknown station: 羽田\xff (see --list)"},
  };
  for (const auto& [typed, want] : cases) {
    EXPECT_EQ(Outcome(typed), want) << "typed: [" << typed << "]";
  }
}

TEST(StationLookup, FoldingTouchesOnlyTheAsciiRangeOfTheFullWidthForms) {
  const std::pair<const char*, const char*> cases[] = {
      {"！～", "!~"},           // U+FF01 and U+FF5E, the ends of the range
      {"＠［＿｀｛", "@[_`{"},  // either side of the break between EF BC and EF BD
      {"｟｡ｱ", "｟｡ｱ"},         // U+FF5F and past it: the half-width forms stay
      {"・", "・"},             // U+30FB, the dot of 朝日・川越(H)
      {"a　b", "A B"},
      {"\xef\xbc", "\xef\xbc"},  // a cut-off sequence passes unchanged
      {"\xff", "\xff"},
  };
  for (const auto& [in, want] : cases) {
    EXPECT_EQ(FoldStationText(in), want) << "text: [" << in << "]";
  }
}

}  // namespace
}  // namespace minasera::stations
