#include "stations/date_text.h"

#include <gtest/gtest.h>

#include "solar/int16.h"

namespace minasera::stations {
namespace {

struct DateCase {
  const char16_t* text;
  int year, month, day;
};

TEST(DateText, OnlyTheLengthDecidesTheLayout) {
  const DateCase cases[] = {
      {u"2013/11/21", 2013, 11, 21}, {u"13/11/21", 2013, 11, 21}, {u"2012/02/29", 2012, 2, 29},
      {u"26/12/22", 2026, 12, 22},   {u"", 2000, 0, 0},           {u"ab/cd/ef", 2000, 0, 0},
      {u"11/21/2013", 11, 0, 13},  // a 10-character text is yyyy/mm/dd, whatever it holds
      {u"2013-11-21", 2013, 11, 21}, {u"2013/1/21", 4013, 3, 0},  // 9 characters: yy/mm/dd
  };
  for (const DateCase& c : cases) {
    const DateParts d = ReadDateText(c.text);
    EXPECT_EQ(d.year, c.year) << std::u16string_view(c.text).size();
    EXPECT_EQ(d.month, c.month);
    EXPECT_EQ(d.day, c.day);
    EXPECT_EQ(CurrentYearOf(c.text), c.year);
  }
}

TEST(DateText, AYearBeyondSixteenBitsIsAnError) {
  EXPECT_THROW(ReadDateText(u"99999/1/21"), solar::Int16Overflow);
  EXPECT_THROW(CurrentYearOf(u"31000/01/01"), solar::Int16Overflow);
}

TEST(TodayCell, RowIsTheDayColumnTheMonthsSunrise) {
  struct Case {
    const char16_t* text;
    int row, col, year;
  } cases[] = {{u"2013/11/21", 21, 31, 2013},
               {u"13/11/21", 21, 31, 2013},
               {u"2013/01/01", 1, 1, 2013},
               {u"2013/12/31", 31, 34, 2013},
               {u"11/21/2013", 13, -2, 11},  // month first: outside the table
               {u"x", 0, -2, 2000}};
  for (const auto& c : cases) {
    const TodayCell t = ReadTodayCell(c.text);
    EXPECT_EQ(t.row, c.row);
    EXPECT_EQ(t.col, c.col);
    EXPECT_EQ(t.year, c.year);
  }
}

}  // namespace
}  // namespace minasera::stations
