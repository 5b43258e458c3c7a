#include "stations/catalogue.h"

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>

namespace minasera::stations {
namespace {

TEST(StationList, HoldsTheNamesWithTwoSeparators) {
  const auto& list = StationList();
  ASSERT_EQ(list.size(), 188u);
  EXPECT_EQ(list[0], "旭川");
  EXPECT_EQ(list[187], "湯村温泉(H)");
  EXPECT_EQ(list[129], "---");  // position 130
  EXPECT_EQ(list[139], "---");  // position 140
  EXPECT_EQ(list[128], "与論");
  EXPECT_EQ(list[130], "阿見");
  EXPECT_EQ(list[138], "弟子屈");
  EXPECT_EQ(list[140], "明石川崎(H)");
  int separators = 0;
  for (auto e : list) {
    separators += e == kSeparator;
  }
  EXPECT_EQ(separators, 2);
}

TEST(Catalogue, GroupsAreIndicatorsThenAirfieldsThenHeliports) {
  const auto cat = StationCatalogue();
  ASSERT_EQ(cat.size(), 186u);
  std::set<std::string_view> names;
  for (std::size_t i = 0; i < cat.size(); ++i) {
    const StationRecord& r = cat[i];
    names.insert(r.Name);
    EXPECT_EQ(r.LatDms.size(), 6u) << r.Name;
    EXPECT_EQ(r.LonDms.size(), 7u) << r.Name;
    EXPECT_EQ(!r.Indicator.empty(), i < kFirstWithoutIndicator) << r.Name;
    const bool heliport = r.Name.ends_with("(H)");
    EXPECT_EQ(heliport, i >= kFirstHeliport) << r.Name;
    EXPECT_GE(r.LatDms, "240330") << r.Name;
    EXPECT_LE(r.LatDms, "452718") << r.Name;
    EXPECT_GE(r.LonDms, "1225840") << r.Name;
    EXPECT_LE(r.LonDms, "1535758") << r.Name;
    EXPECT_GE(r.ElevFt, 0.0f);
    EXPECT_LE(r.ElevFt, 2157.0f);
  }
  EXPECT_EQ(names.size(), 186u) << "names must be unique";
}

// A DMS digit text as seconds of arc, read here digit by digit rather than
// through the selection code so that a fault there cannot hide one in the
// data. Empty when a character is no digit, or a minute or second is 60 or
// more.
std::optional<long> ArcSeconds(std::string_view dms) {
  if (dms.size() < 5) {
    return std::nullopt;
  }
  for (char c : dms) {
    if (c < '0' || c > '9') {
      return std::nullopt;
    }
  }
  const auto number = [&](std::size_t from, std::size_t count) {
    long n = 0;
    for (std::size_t i = from; i < from + count; ++i) {
      n = n * 10 + (dms[i] - '0');
    }
    return n;
  };
  const std::size_t degreeDigits = dms.size() - 4;
  const long minutes = number(degreeDigits, 2);
  const long seconds = number(degreeDigits + 2, 2);
  if (minutes >= 60 || seconds >= 60) {
    return std::nullopt;
  }
  return number(0, degreeDigits) * 3600 + minutes * 60 + seconds;
}

// A slipped digit of a degree lands outside Japan's extent (24-46 degrees
// north, 122-154 degrees east); one of a minute or second often gives 60
// or more.
TEST(Catalogue, EveryPositionIsValidArcAndInsideJapan) {
  for (const StationRecord& r : StationCatalogue()) {
    SCOPED_TRACE(std::string(r.Name) + " " + std::string(r.LatDms) + " " + std::string(r.LonDms));
    const std::optional<long> lat = ArcSeconds(r.LatDms);
    const std::optional<long> lon = ArcSeconds(r.LonDms);
    EXPECT_TRUE(lat.has_value()) << "latitude digits, or a minute or second of 60 or more";
    EXPECT_TRUE(lon.has_value()) << "longitude digits, or a minute or second of 60 or more";
    if (!lat || !lon) {
      continue;
    }
    EXPECT_GE(*lat, 24 * 3600L);
    EXPECT_LE(*lat, 46 * 3600L);
    EXPECT_GE(*lon, 122 * 3600L);
    EXPECT_LE(*lon, 154 * 3600L);
  }
}

TEST(Catalogue, IndicatorsAreFourCapitalLettersOrEmpty) {
  for (const StationRecord& r : StationCatalogue()) {
    if (r.Indicator.empty()) {
      continue;
    }
    EXPECT_EQ(r.Indicator.size(), 4u) << r.Name << " \"" << r.Indicator << '"';
    for (char c : r.Indicator) {
      // ASCII A-Z only: no locale, no full-width letters.
      EXPECT_TRUE(c >= 'A' && c <= 'Z') << r.Name << " \"" << r.Indicator << '"';
    }
  }
}

TEST(Lookup, IsExactOverTheWholeText) {
  EXPECT_EQ(FindStation("---"), nullptr);
  EXPECT_EQ(FindStation(""), nullptr);
  EXPECT_EQ(FindStation("旭川 "), nullptr);
  EXPECT_EQ(FindStation("館山（H）"), nullptr);  // full-width parentheses
  EXPECT_EQ(FindStation("rjec"), nullptr);
  ASSERT_NE(FindStation("朝日・川越(H)"), nullptr);
  ASSERT_NE(FindStation("SBS沼津(H)"), nullptr);
}

TEST(Lookup, KnownRecords) {
  struct Case {
    const char* name;
    const char* lat;
    const char* lon;
    const char* ind;
    float elev;
  } cases[] = {
      {"旭川", "434015", "1422651", "RJEC", 690.0f},
      {"函館", "414612", "1404919", "RJCH", 111.9f},
      {"岡南", "343529", "1335600", "RJBK", 0.0f},
      {"喜界", "281917", "1295541", "RJKI", 15.26f},
      {"松本", "361000", "1375522", "RJAF", 2157.0f},
      {"波照間", "240330", "1234814", "RORH", 43.0f},
      {"礼文", "452718", "1410221", "RJCR", 89.0f},
      {"与那国", "242801", "1225840", "ROYN", 53.0f},
      {"南鳥島", "241812", "1535758", "RJAM", 22.0f},
      {"東京(羽田)", "353312", "1394652", "RJTT", 21.0f},
      {"奈良県(H)", "343923", "1355305", "", 1487.9f},
  };
  for (const Case& c : cases) {
    const StationRecord* r = FindStation(c.name);
    ASSERT_NE(r, nullptr) << c.name;
    EXPECT_EQ(r->LatDms, c.lat) << c.name;
    EXPECT_EQ(r->LonDms, c.lon) << c.name;
    EXPECT_EQ(r->Indicator, c.ind) << c.name;
    EXPECT_EQ(r->ElevFt, c.elev) << c.name;
  }
}

TEST(Lookup, SharedValues) {
  const StationRecord* hyakuri = FindStation("百里");
  const StationRecord* ibaraki = FindStation("茨城");
  ASSERT_TRUE(hyakuri && ibaraki);
  EXPECT_EQ(hyakuri->LatDms, ibaraki->LatDms);
  EXPECT_EQ(hyakuri->LonDms, ibaraki->LonDms);
  EXPECT_EQ(hyakuri->Indicator, ibaraki->Indicator);
  EXPECT_EQ(hyakuri->ElevFt, ibaraki->ElevFt);
  const StationRecord* tateyama = FindStation("館山");
  const StationRecord* tateyamaH = FindStation("館山(H)");
  ASSERT_TRUE(tateyama && tateyamaH);
  EXPECT_EQ(tateyama->LatDms, tateyamaH->LatDms);
  EXPECT_EQ(tateyama->LonDms, tateyamaH->LonDms);
  EXPECT_EQ(tateyama->ElevFt, tateyamaH->ElevFt);
  EXPECT_EQ(tateyamaH->Indicator, "");
  EXPECT_EQ(FindStation("津市伊勢湾(H)")->LatDms, FindStation("舞洲(H)")->LatDms);
  EXPECT_EQ(FindStation("若狭(H)")->LatDms, FindStation("舞鶴(H)")->LatDms);
}

}  // namespace
}  // namespace minasera::stations
