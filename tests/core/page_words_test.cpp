// The words the page shows around a year and reads out for it: the names
// of a shown year, the table's headings for a reader, the answer to a
// print of nothing, and the UTF-8 of the window's UTF-16 texts.
#include <gtest/gtest.h>

#include <string>

#include "stations/messages.h"
#include "stations/table_headings.h"
#include "stations/utf8.h"
#include "stations/year_names.h"

namespace minasera::stations {
namespace {

struct NameCase {
  const char* name;
  const char* year;
  const char* caption;
  const char* title;
};

void PrintTo(const NameCase& c, std::ostream* os) {
  *os << c.name << " " << c.year;
}

class YearNames : public testing::TestWithParam<NameCase> {};

TEST_P(YearNames, NameTheStationOrPlaceAndTheYear) {
  const NameCase& c = GetParam();
  EXPECT_EQ(TableCaption(c.name, c.year), c.caption);
  EXPECT_EQ(DocumentTitle(c.name, c.year), c.title);
}

INSTANTIATE_TEST_SUITE_P(
    Shown, YearNames,
    testing::Values(NameCase{"東京(羽田)", "2026", "東京(羽田) 2026年 日出・日没",
                             "東京(羽田) 2026年 — ミナセラ"},
                    NameCase{"旭川(JSDF)", "1901", "旭川(JSDF) 1901年 日出・日没",
                             "旭川(JSDF) 1901年 — ミナセラ"},
                    NameCase{"35.5533 N 139.7811 E", "2099",
                             "35.5533 N 139.7811 E 2099年 日出・日没",
                             "35.5533 N 139.7811 E 2099年 — ミナセラ"}));

TEST(YearNames, NameAPlaceByItsTwoCoordinates) {
  EXPECT_EQ(PlaceName("35.5533 N", "139.7811 E"), "35.5533 N 139.7811 E");
  EXPECT_EQ(PlaceName("35 33 12 N", "139 46 52 E"), "35 33 12 N 139 46 52 E");
}

// Column c of the table: 0 the days, then per month sunrise, sunset and a
// spacer (the last month has none).
TEST(TableHeadings, NameTheEventUnderEveryMonth) {
  for (int c = -1; c <= 36; ++c) {
    const bool time = c >= 1 && c <= 35 && c % 3 != 0;
    const std::string want = !time ? "" : c % 3 == 1 ? "日出" : "日没";
    EXPECT_EQ(EventHeading(c), want) << "column " << c;
    if (time) {
      EXPECT_EQ(ColumnHeading(c), MonthWord((c - 1) / 3 + 1) + " " + want) << "column " << c;
    }
  }
}

TEST(TableHeadings, NameEachMonthAsOneShortWord) {
  const char* const want[] = {"1月", "2月", "3月", "4月",  "5月",  "6月",
                              "7月", "8月", "9月", "10月", "11月", "12月"};
  for (int m = 1; m <= 12; ++m) {
    EXPECT_EQ(MonthWord(m), want[m - 1]) << "month " << m;
  }
  EXPECT_EQ(MonthWord(0), "");
  EXPECT_EQ(MonthWord(13), "");
  EXPECT_EQ(CellDescription(23, 22), "8月23日 日出");
  EXPECT_EQ(kTodayWord, "今日");
}

TEST(Messages, SayThatNothingIsChosenToPrint) {
  EXPECT_EQ(NothingChosenText(), "局も地点も選ばれていないので、印刷するものがありません。");
}

struct Utf16Case {
  std::u16string in;
  std::string out;
  const char* what;
};

void PrintTo(const Utf16Case& c, std::ostream* os) {
  *os << c.what;
}

class Utf16 : public testing::TestWithParam<Utf16Case> {};

TEST_P(Utf16, BecomesUtf8) {
  EXPECT_EQ(Utf8FromUtf16(GetParam().in), GetParam().out) << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(Texts, Utf16,
                         testing::Values(Utf16Case{u"", "", "empty"},
                                         Utf16Case{u"0650", "0650", "ASCII"},
                                         Utf16Case{u" 6月21日 ",
                                                   " 6\xE6\x9C\x88"
                                                   "21\xE6\x97\xA5 ",
                                                   "kanji"},
                                         Utf16Case{u"\u00e9\u07ff\u0800\uffff",
                                                   "\xC3\xA9\xDF\xBF\xE0\xA0\x80\xEF\xBF\xBF",
                                                   "each length's edges"},
                                         Utf16Case{u"\U0001F600", "\xF0\x9F\x98\x80", "a pair"},
                                         Utf16Case{std::u16string(1, u'\xD83D') + u"a",
                                                   "\xEF\xBF\xBD"
                                                   "a",
                                                   "a lone high surrogate"},
                                         Utf16Case{std::u16string(1, u'\xDE00'), "\xEF\xBF\xBD",
                                                   "a lone low surrogate"}));

}  // namespace
}  // namespace minasera::stations
