// A year given as a text with no list to limit it, as the page's address
// gives it: the years 1901-2099 by their digits, ASCII or full-width, and
// every other text refused as out of range or as no year at all.
#include "stations/year_text.h"

#include <gtest/gtest.h>

namespace minasera::stations {
namespace {

struct YearCase {
  const char* text;
  YearText::Kind kind;
  int year;
};

void PrintTo(const YearCase& c, std::ostream* os) {
  *os << '"' << c.text << '"';
}

class ReadYear : public testing::TestWithParam<YearCase> {};

TEST_P(ReadYear, TakesDigitsOfAYearFrom1901To2099) {
  const YearCase& c = GetParam();
  const YearText got = ReadYearText(c.text);
  EXPECT_EQ(static_cast<int>(got.kind), static_cast<int>(c.kind)) << '"' << c.text << '"';
  if (c.kind == YearText::Kind::kYear) {
    EXPECT_EQ(got.year, c.year) << '"' << c.text << '"';
  }
}

using K = YearText::Kind;
INSTANTIATE_TEST_SUITE_P(
    Texts, ReadYear,
    testing::Values(YearCase{"2026", K::kYear, 2026}, YearCase{"1901", K::kYear, 1901},
                    YearCase{"2099", K::kYear, 2099}, YearCase{"02026", K::kYear, 2026},
                    YearCase{"\xEF\xBC\x92\xEF\xBC\x90\xEF\xBC\x92\xEF\xBC\x96", K::kYear, 2026},
                    YearCase{"20\xEF\xBC\x92\xEF\xBC\x96", K::kYear, 2026},
                    YearCase{"1900", K::kOutOfRange, 0}, YearCase{"2100", K::kOutOfRange, 0},
                    YearCase{"000000", K::kOutOfRange, 0}, YearCase{"0", K::kOutOfRange, 0},
                    YearCase{"999999", K::kOutOfRange, 0},
                    YearCase{"99999999999999999999999999", K::kOutOfRange, 0},
                    YearCase{"00000000000000000000002026", K::kYear, 2026},
                    YearCase{"", K::kNotAYear, 0}, YearCase{"1e9", K::kNotAYear, 0},
                    YearCase{"20x6", K::kNotAYear, 0}, YearCase{"-2026", K::kNotAYear, 0},
                    YearCase{"+2026", K::kNotAYear, 0}, YearCase{" 2026", K::kNotAYear, 0},
                    YearCase{"2026 ", K::kNotAYear, 0}, YearCase{"2026.0", K::kNotAYear, 0},
                    YearCase{"\xEF\xBC", K::kNotAYear, 0},
                    YearCase{"\xEF\xBC\x9A", K::kNotAYear, 0}));

TEST(ReadYear, SaysWhatIsNoYear) {
  EXPECT_EQ(YearNotANumberText("20x6"), "年の指定が正しくありません: 20x6");
}

}  // namespace
}  // namespace minasera::stations
