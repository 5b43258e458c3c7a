#pragma once

#include <string>

namespace minasera::tools {

// Why a place's text was refused, once, for the two faces that say it: the
// command-line tool in its English line, the page in a Japanese sentence.
struct PlaceRefusal {
  enum class Reason {
    kNeedsLatLon,       // not one comma
    kNotAPlace,         // neither form
    kMinutesOrSeconds,  // of the station data's form, 60 or more
    kBeyondDegrees,     // of the station data's form, past 90 or 180 degrees
    kLatitudeRange,     // decimal, outside -90..90
    kLongitudeRange,    // decimal, outside -180..180
    kTooLong,           // longer than a reader takes (the page's binding)
  };
  Reason reason = Reason::kNotAPlace;
  bool latitude = true;  // which coordinate, for the three of one coordinate
  int limit = 0;         // 90 or 180 for kBeyondDegrees, the bytes for kTooLong
  std::string echo;      // what is shown of the text or coordinate (Shown)
};

// The tool's line, without the program's name:
//   --at needs LAT,LON (decimal degrees such as 35.5533,139.7811, or "35 33 12 N,139 46 52 E"): x
//   --at: not a place (decimal degrees such as …): x
//   --at: latitude minutes and seconds must be below 60
//   --at: longitude must not exceed 180 degrees
//   --at: latitude must be from -90 to 90: 95
//   too long: more than 1000 bytes: 111…
std::string ToolText(const PlaceRefusal& refusal);

// The page's sentence, the same reason in Japanese, the echo first:
//   地点の指定が正しくありません（「95」: 緯度は -90 から 90 までです）
//   地点の指定が正しくありません（緯度の分と秒は 60 未満です）
std::string PageText(const PlaceRefusal& refusal);

}  // namespace minasera::tools
