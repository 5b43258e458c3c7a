#include "stations/title_line.h"

#include "stations/selection.h"

namespace minasera::stations {

std::string TitleLine(const TitlePieces& p) {
  std::string s;
  s += p.year;
  s += "年  ミナセラ    【";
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
  std::string s;
  s += year;
  s += "年  ミナセラ    【";
  s += latText;
  s += "   ";
  s += lonText;
  s += "】";
  return s;
}

std::string UtcTitleLine(std::string_view title) {
  std::string s(title);
  s += "    UTC";
  return s;
}

}  // namespace minasera::stations
