#pragma once

#include <string>
#include <string_view>

namespace minasera::stations {

// What a computation knows of the station last selected: the form-level
// Icao, Elev, LatText and LonText, and the two coordinates handed to the
// sunrise and sunset computation. After SelectStation latitude and
// longitude hold the digit numbers (434015, 1422651); after CoordinateStep
// decimal degrees (43.67083, 142.4475) as single precision.
struct StationState {
  std::string Icao;
  float Elev = 0;
  std::string LatText;  // "43 40 15 N"
  std::string LonText;  // "142 26 51 E"
  float latitude = 0;
  float longitude = 0;
};

// Clears Icao, then takes the record named displayName: the digit numbers,
// its indicator and elevation. A name that is no station leaves everything
// but Icao as it was; returns whether a record was found.
bool SelectStation(std::string_view displayName, StationState& state);

// LatText, LonText and the decimal coordinates from the digit numbers.
void CoordinateStep(StationState& state);

// The same step from the digit texts themselves: latDigits "DDMMSS" and
// lonDigits "DDDMMSS", the degrees zero-padded to that width ("0740022" for
// 74 00 22), minutes and seconds of two digits each. CoordinateStep is this
// step on the texts of the digit numbers, which have that width for every
// station of the catalogue. Sets LatText, LonText, latitude and longitude.
void CoordinateStepOfDigits(std::string_view latDigits, std::string_view lonDigits,
                            StationState& state);

// SelectStation and CoordinateStep on a fresh state: the station as the
// window holds it once chosen, for whoever computes it without the window.
StationState SelectedStation(std::string_view displayName);

// The six value labels of the station data frame.
struct StationLabels {
  std::string lbl0;   // Icao
  std::string lbl34;  // elevation text
  std::string lbl35;  // "MSL+15"
  std::string lbl36;  // height difference text, "+15", "0", "-675"
  std::string lbl37;  // LatText
  std::string lbl38;  // LonText
};
StationLabels LabelStep(const StationState& state);

// Fixed height of the eye the times are meant for: 15 ft above mean sea level.
inline constexpr double kEyeHeightFt = 15;

// 15 feet minus the elevation rounded to whole feet (halves up), written
// with "+" when positive: the text of lbl(36).
std::string HeightDifferenceText(float elevFt);

// "MSL+15": the eye height as the window (lbl(35)) and the printed title
// write it.
std::string EyeHeightText();

}  // namespace minasera::stations
