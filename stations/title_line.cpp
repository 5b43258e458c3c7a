#include "stations/title_line.h"

#include "stations/program_name.h"
#include "stations/selection.h"

namespace minasera::stations {

namespace {

// "2013年  ミナセラ    【": how every title line begins.
std::string Opening(std::string_view year) {
  std::string s(year);
  s += "年  ";
  s += kProgramName;
  s += "    【";
  return s;
}

}  // namespace

std::string TitleLine(const TitlePieces& p) {
  std::string s = Opening(p.year);
  if (!p.icao.empty()) {
    s += p.icao;
    s += "  ";
  }
  s += p.station;
  s += "】     ";
  s += p.latText;
  s += "   ";
  s += p.lonText;
  s += "    ELV=";
  s += p.elevText;
  s += "    EH=";
  s += EyeHeightText();
  s += "    ⊿H=";
  s += p.heightDiff;
  return s;
}

std::string PlaceTitleLine(std::string_view year, std::string_view latText,
                           std::string_view lonText) {
  std::string s = Opening(year);
  s += latText;
  s += "   ";
  s += lonText;
  s += "】";
  return s;
}

std::string ClockTitleLine(std::string_view title, std::string_view clockName) {
  std::string s(title);
  s += "    ";
  s += clockName;
  return s;
}

std::string UtcTitleLine(std::string_view title) {
  return ClockTitleLine(title, "UTC");
}

}  // namespace minasera::stations
