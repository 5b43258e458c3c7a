#include "tools/table/table_tool.h"

#include <gtest/gtest.h>

#include <sstream>

#include "stations/title_line.h"

namespace minasera::tools {
namespace {

struct ToolRun {
  int status;
  std::string out, err;
};

ToolRun Call(std::vector<std::string> args) {
  std::ostringstream out, err;
  const int status = RunTableTool(args, out, err);
  return {status, out.str(), err.str()};
}

TEST(TitleLine, WithAndWithoutIndicator) {
  EXPECT_EQ(
      stations::TitleLine({"2013", "RJTT", "東京(羽田)", "35 33 12 N", "139 46 52 E", "21", "-6"}),
      "2013年  ミナセラ    【RJTT  東京(羽田)】     35 33 12 N   139 46 52 E    ELV=21"
      "    EH=MSL+15    ⊿H=-6");
  EXPECT_EQ(stations::TitleLine({"2014", "", "阿見", "36 01 26 N", "140 16 00 E", "66", "-51"}),
            "2014年  ミナセラ    【阿見】     36 01 26 N   140 16 00 E    ELV=66"
            "    EH=MSL+15    ⊿H=-51");
}

TEST(TableFormat, TitleMonthsAndDays) {
  const ToolRun r = Call({"--format", "table", "東京(羽田)", "2013"});
  ASSERT_EQ(r.status, 0) << r.err;
  std::istringstream in(r.out);
  std::vector<std::string> lines;
  for (std::string l; std::getline(in, l);) {
    lines.push_back(l);
  }
  ASSERT_EQ(lines.size(), 33u);
  EXPECT_EQ(lines[0].rfind("2013年  ミナセラ    【RJTT  東京(羽田)】", 0), 0u) << lines[0];
  // Month names stand over their sunrise columns.
  const std::size_t jan = lines[1].find("January");
  const std::size_t dec = lines[1].find("December");
  EXPECT_EQ(lines[2].find("0650 1639"), jan);
  EXPECT_EQ(lines[2].substr(0, 3), "  1");
  EXPECT_EQ(lines[32].substr(0, 3), " 31");
  // 29-31 February are blank in a common year, 31 December is not.
  const std::size_t feb = lines[1].find("February");
  EXPECT_EQ(lines[30].substr(feb, 9), "         ");
  EXPECT_EQ(lines[32].substr(dec, 9), "0650 1638");
}

TEST(Arguments, EveryRejectionIsOneLineAndStatusTwo) {
  const std::vector<std::vector<std::string>> bad = {
      {},
      {"東京(羽田)"},
      {"東京(羽田)", "2013", "extra"},
      {"どこか", "2013"},
      {"RJAH", "2013"},
      {"RJTT", "1900"},
      {"RJTT", "2100"},
      {"RJTT", "20x3"},
      {"RJTT", "2013.0"},
      {"RJTT", ""},
      {"--bogus"},
      {"--format"},
      {"--format", "xml", "RJTT", "2013"},
      {"--format", "csv", "--format", "table", "RJTT", "2013"},
      {"--list", "extra"},
      {"bad\nname", "2013"},
  };
  for (const auto& args : bad) {
    const ToolRun r = Call(args);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
    ASSERT_FALSE(r.err.empty());
    EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << r.err;
    EXPECT_EQ(r.err.rfind("minasera-table: ", 0), 0u) << r.err;
  }
  EXPECT_NE(Call({"RJAH", "2013"}).err.find("百里, 茨城"), std::string::npos);
}

TEST(Arguments, HelpAndIndicatorLookup) {
  const ToolRun help = Call({"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.out.find("usage: minasera-table"), std::string::npos);
  EXPECT_EQ(help.err, "");
  const ToolRun byIndicator = Call({"RJTT", "2013"});
  const ToolRun byName = Call({"東京(羽田)", "2013"});
  EXPECT_EQ(byIndicator.status, 0);
  EXPECT_EQ(byIndicator.out, byName.out);
  EXPECT_EQ(Call({"--format=csv", "RJTT", "2013"}).out, byName.out);
}

}  // namespace
}  // namespace minasera::tools
