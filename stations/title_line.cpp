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

}  // namespace minasera::stations
