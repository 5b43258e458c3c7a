// The place rules' refusals, said once and read twice: the tool's English
// line, as it has always been, and the page's Japanese sentence, with the
// echo where the tool gives one; and a place as a Japanese input method
// types it, read as its ASCII.
#include <gtest/gtest.h>

#include <string>

#include "places/place.h"
#include "places/place_refusal.h"
#include "places/rejection.h"
#include "places/typed_place.h"

namespace minasera::tools {
namespace {

struct RefusalCase {
  const char* text;
  PlaceRefusal::Reason reason;
  const char* tool;  // minasera-table's line, after "minasera-table: "
  const char* page;
};

void PrintTo(const RefusalCase& c, std::ostream* os) {
  *os << '"' << c.text << '"';
}

class Refusals : public testing::TestWithParam<RefusalCase> {};

TEST_P(Refusals, SayTheOneReasonInBothLanguages) {
  const RefusalCase& c = GetParam();
  const PlaceReading read = ReadPlace(c.text);
  ASSERT_FALSE(read.place.has_value()) << c.text;
  EXPECT_EQ(static_cast<int>(read.refusal.reason), static_cast<int>(c.reason)) << c.text;
  EXPECT_EQ(ToolText(read.refusal), c.tool) << c.text;
  EXPECT_EQ(PageText(read.refusal), c.page) << c.text;
  try {
    ParsePlace(c.text);
    ADD_FAILURE() << c.text << ": not refused";
  } catch (const Rejection& r) {
    EXPECT_EQ(r.message, c.tool) << c.text;
  }
}

using R = PlaceRefusal::Reason;
INSTANTIATE_TEST_SUITE_P(
    Texts, Refusals,
    testing::Values(
        RefusalCase{
            "1,2,3", R::kNeedsLatLon,
            "--at needs LAT,LON (decimal degrees such as 35.5533,139.7811, or \"35 33 12 "
            "N,139 46 52 E\"): 1,2,3",
            "地点の指定が正しくありません（「1,2,3」: 緯度と経度をコンマ一つで区切ってください。"
            "例 35.5533,139.7811 または 35 33 12 N,139 46 52 E）"},
        RefusalCase{"abc,def", R::kNotAPlace,
                    "--at: not a place (decimal degrees such as 35.5533,139.7811, or \"35 33 12 "
                    "N,139 46 52 E\"): abc,def",
                    "地点の指定が正しくありません（「abc,def」: 地点の形ではありません。"
                    "例 35.5533,139.7811 または 35 33 12 N,139 46 52 E）"},
        RefusalCase{"35 33 60 N,139 46 52 E", R::kMinutesOrSeconds,
                    "--at: latitude minutes and seconds must be below 60",
                    "地点の指定が正しくありません（緯度の分と秒は 60 未満です）"},
        RefusalCase{"35 33 12 N,139 60 52 E", R::kMinutesOrSeconds,
                    "--at: longitude minutes and seconds must be below 60",
                    "地点の指定が正しくありません（経度の分と秒は 60 未満です）"},
        RefusalCase{"90 00 01 N,139 46 52 E", R::kBeyondDegrees,
                    "--at: latitude must not exceed 90 degrees",
                    "地点の指定が正しくありません（緯度は 90 度までです）"},
        RefusalCase{"35 00 00 N,181 00 00 E", R::kBeyondDegrees,
                    "--at: longitude must not exceed 180 degrees",
                    "地点の指定が正しくありません（経度は 180 度までです）"},
        RefusalCase{"95,10", R::kLatitudeRange, "--at: latitude must be from -90 to 90: 95",
                    "地点の指定が正しくありません（「95」: 緯度は -90 から 90 までです）"},
        RefusalCase{"10, -181", R::kLongitudeRange,
                    "--at: longitude must be from -180 to 180: -181",
                    "地点の指定が正しくありません（「-181」: 経度は -180 から 180 までです）"},
        RefusalCase{"43,141\x01", R::kNotAPlace,
                    "--at: not a place (decimal degrees such as 35.5533,139.7811, or \"35 33 12 "
                    "N,139 46 52 E\"): 43,141\\x01",
                    "地点の指定が正しくありません（「43,141\\x01」: 地点の形ではありません。"
                    "例 35.5533,139.7811 または 35 33 12 N,139 46 52 E）"}));

TEST(Refusals, SayATooLongTextInBothLanguages) {
  const PlaceRefusal r{R::kTooLong, true, 1000, "111…"};
  EXPECT_EQ(ToolText(r), "too long: more than 1000 bytes: 111…");
  EXPECT_EQ(PageText(r),
            "地点の指定が正しくありません（「111…」: 長すぎます。1000 バイトまでです）");
}

struct TypedCase {
  const char* typed;
  const char* ascii;
};

void PrintTo(const TypedCase& c, std::ostream* os) {
  *os << '"' << c.typed << '"';
}

class Typed : public testing::TestWithParam<TypedCase> {};

TEST_P(Typed, IsReadAsItsAscii) {
  const TypedCase& c = GetParam();
  EXPECT_EQ(FoldTypedPlace(c.typed), c.ascii);
  const PlaceReading typed = ReadTypedPlace(c.typed);
  const PlaceReading ascii = ReadPlace(c.ascii);
  ASSERT_EQ(typed.place.has_value(), ascii.place.has_value()) << c.typed;
  if (ascii.place) {
    EXPECT_EQ(typed.place->latitude, ascii.place->latitude) << c.typed;
    EXPECT_EQ(typed.place->longitude, ascii.place->longitude) << c.typed;
    EXPECT_EQ(typed.place->latText, ascii.place->latText) << c.typed;
    EXPECT_EQ(typed.place->lonText, ascii.place->lonText) << c.typed;
  } else {
    EXPECT_EQ(ToolText(typed.refusal), ToolText(ascii.refusal)) << c.typed;
  }
}

INSTANTIATE_TEST_SUITE_P(Inputs, Typed,
                         testing::Values(TypedCase{"３５．５５，１３９．７８", "35.55,139.78"},
                                         TypedCase{"35.55，139.78", "35.55,139.78"},
                                         TypedCase{"35.55、139.78", "35.55,139.78"},
                                         TypedCase{"－３３．８６、＋１５１．２１",
                                                   "-33.86,+151.21"},
                                         TypedCase{"−33.86,151.21", "-33.86,151.21"},
                                         TypedCase{"３５　３３　１２　Ｎ，１３９　４６　５２　Ｅ",
                                                   "35 33 12 N,139 46 52 E"},
                                         TypedCase{"35.55、139.78、1", "35.55,139.78,1"},
                                         TypedCase{"３５。５５，１３９", "35。55,139"},
                                         TypedCase{"35.5533,139.7811", "35.5533,139.7811"}));

}  // namespace
}  // namespace minasera::tools
