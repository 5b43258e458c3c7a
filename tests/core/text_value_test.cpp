/*
 * Pins down, with tables and single cases, how a number is read from the start of a text, how a
 * single-precision value is written as text, and how a piece is cut from a string. The tests share
 * no state, and a failed expectation does not stop the ones after it, so one run shows every
 * mismatch.
 */
#include "stations/text_value.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace minasera::stations {
namespace {

TEST(Val, ReadsTheLeadingDecimalNumber) {
  struct Case {
    const char* text;
    double want;
  } cases[] = {
      {"2013/11/21", 2013}, {"05", 5},   {"", 0},  {"abc", 0}, {"13/11/21", 13}, {"-12x", -12},
      {"3.25h", 3.25},      {" 42", 42}, {"-", 0}, {".", 0},   {"1.", 1},        {"+7", 7},
      {"0650", 650},        {"**", 0},   {"--", 0}};
  for (const Case& c : cases) {
    // Exact comparison works here because each expected value, 3.25 included, has an exact binary
    // form.
    EXPECT_EQ(Val(std::string_view(c.text)), c.want) << '"' << c.text << '"';
  }
  EXPECT_EQ(Val(std::u16string_view(u"2026/12/22")), 2026);
  EXPECT_EQ(Val(std::u16string_view(u"１２")), 0) << "full-width digits are no number";
  // 400 nines lie far above the largest double, about 1.8e308, so the result must be infinity, not
  // an exception.
  EXPECT_TRUE(std::isinf(Val(std::string(400, '9'))));
}

TEST(TextOfSingle, SevenSignificantDigitsPlainDecimal) {
  struct Case {
    float value;
    const char* want;
  } cases[] = {{690.0f, "690"},
               {111.9f, "111.9"},
               {58.4f, "58.4"},
               {15.26f, "15.26"},
               {0.0f, "0"},
               {-675.0f, "-675"},
               {434015.0f, "434015"},
               {1422651.0f, "1422651"},
               {43.670833f, "43.67083"},
               {142.4475f, "142.4475"},
               {1487.9f, "1487.9"},
               {0.5f, "0.5"},
               {0.00012345f, "0.00012345"},
               {12345678.0f, "12345680"},
               {-0.0f, "0"}};
  for (const Case& c : cases) {
    EXPECT_EQ(TextOfSingle(c.value), c.want) << c.value;
  }
  EXPECT_EQ(TextOfSingle(std::numeric_limits<float>::quiet_NaN()), "NaN");
  EXPECT_EQ(TextOfSingle(-std::numeric_limits<float>::infinity()), "-Inf");
}

TEST(Mid, ClipsLikeThePlatform) {
  EXPECT_EQ(Mid(std::string_view("2013/11/21"), 6, 2), "11");
  EXPECT_EQ(Mid(std::string_view("2013/11/21"), 9, 2), "21");
  // Positions count from one: 10 is the last character, so one of the two requested is left.
  EXPECT_EQ(Mid(std::string_view("2013/11/21"), 10, 2), "1");
  EXPECT_EQ(Mid(std::string_view("2013"), 6, 2), "");
  EXPECT_EQ(Mid(std::string_view("2013"), 0, 2), "");
}

}  // namespace
}  // namespace minasera::stations
