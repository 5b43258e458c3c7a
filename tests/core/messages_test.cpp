#include "stations/messages.h"

#include <gtest/gtest.h>

#include "stations/colors.h"

namespace minasera::stations {
namespace {

// The page's words for a station text: what the lookup found, as the page
// says it. The names are read off the catalogue's rows.
TEST(StationNotFoundText, SaysWhatTheLookupFound) {
  const std::pair<const char*, const char*> cases[] = {
      {"RJTT", ""},
      {"XXXX", "「XXXX」という局はありません。"},
      {"田", "「田」という局はありません。"},  // part of too many names: no hint
      {"羽田", "「羽田」という局はありません。もしかして: 東京(羽田) (RJTT)"},
      {"千歳", "「千歳」という局はありません。もしかして: 千歳(JSDF) (RJCJ)、新千歳 (RJCC)"},
      {"川崎", "「川崎」という局はありません。もしかして: 明石川崎(H)"},
      {"RJAH", "「RJAH」は百里、茨城の位置指示符です。局名で指定してください。"},
  };
  for (const auto& [typed, want] : cases) {
    EXPECT_EQ(StationNotFoundText(LookupStation(typed), typed), want) << typed;
  }
  // The echo is the caller's, as it may be shown, not the typed text.
  EXPECT_EQ(StationNotFoundText(LookupStation("\x1b"), "\\x1b"), "「\\x1b」という局はありません。");
}

TEST(YearOutOfRangeText, IsTheWindowsMessage) {
  EXPECT_EQ(YearOutOfRangeText("2100"), "2100年の日の出・日の入りは計算できません。");
  EXPECT_EQ(YearOutOfRangeText("1900"), "1900年の日の出・日の入りは計算できません。");
}

// 00BBGGRR values written as a style sheet writes colours.
TEST(CssColor, WritesRedGreenBlue) {
  const std::pair<std::uint32_t, const char*> cases[] = {
      {0x0000C0, "#c00000"}, {0xC00000, "#0000c0"}, {0x00FF00, "#00ff00"},
      {0x123456, "#563412"}, {0x000000, "#000000"}, {0xFFFFFF, "#ffffff"},
  };
  for (const auto& [value, want] : cases) {
    EXPECT_EQ(CssColor(value), want) << std::hex << value;
  }
}

}  // namespace
}  // namespace minasera::stations
