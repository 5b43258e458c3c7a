#include "places/place_refusal.h"

namespace minasera::tools {

namespace {

constexpr const char* kForms =
    " (decimal degrees such as 35.5533,139.7811, or \"35 33 12 N,139 46 52 E\")";
constexpr const char* kExamplesJa = "例 35.5533,139.7811 または 35 33 12 N,139 46 52 E";

const char* Coordinate(const PlaceRefusal& r) {
  return r.latitude ? "latitude" : "longitude";
}

const char* CoordinateJa(const PlaceRefusal& r) {
  return r.latitude ? "緯度" : "経度";
}

}  // namespace

std::string ToolText(const PlaceRefusal& r) {
  using R = PlaceRefusal::Reason;
  switch (r.reason) {
    case R::kNeedsLatLon:
      return "--at needs LAT,LON" + std::string(kForms) + ": " + r.echo;
    case R::kNotAPlace:
      break;
    case R::kMinutesOrSeconds:
      return "--at: " + std::string(Coordinate(r)) + " minutes and seconds must be below 60";
    case R::kBeyondDegrees:
      return "--at: " + std::string(Coordinate(r)) + " must not exceed " + std::to_string(r.limit) +
             " degrees";
    case R::kLatitudeRange:
      return "--at: latitude must be from -90 to 90: " + r.echo;
    case R::kLongitudeRange:
      return "--at: longitude must be from -180 to 180: " + r.echo;
    case R::kTooLong:
      return "too long: more than " + std::to_string(r.limit) + " bytes: " + r.echo;
  }
  return "--at: not a place" + std::string(kForms) + ": " + r.echo;
}

std::string PageText(const PlaceRefusal& r) {
  using R = PlaceRefusal::Reason;
  const std::string echo = "「" + r.echo + "」: ";
  std::string why;
  switch (r.reason) {
    case R::kNeedsLatLon:
      why = echo + "緯度と経度をコンマ一つで区切ってください。" + kExamplesJa;
      break;
    case R::kNotAPlace:
      why = echo + "地点の形ではありません。" + kExamplesJa;
      break;
    case R::kMinutesOrSeconds:
      why = std::string(CoordinateJa(r)) + "の分と秒は 60 未満です";
      break;
    case R::kBeyondDegrees:
      why = std::string(CoordinateJa(r)) + "は " + std::to_string(r.limit) + " 度までです";
      break;
    case R::kLatitudeRange:
      why = echo + "緯度は -90 から 90 までです";
      break;
    case R::kLongitudeRange:
      why = echo + "経度は -180 から 180 までです";
      break;
    case R::kTooLong:
      why = echo + "長すぎます。" + std::to_string(r.limit) + " バイトまでです";
      break;
  }
  return "地点の指定が正しくありません（" + why + "）";
}

}  // namespace minasera::tools
