#include "stations/selection.h"

#include <cmath>

#include <string>
#include "solar/int.h"

#include "stations/catalogue.h"
#include "stations/text_value.h"

namespace minasera::stations {

namespace {

// D + M/60 + S/3600 from the digit text: D of degreeDigits characters,
// then two of minutes and two of seconds. Summed in double, kept as single.
float DecimalDegrees(std::string_view digits, std::size_t degreeDigits) {
  const double d = Val(Mid(digits, 1, degreeDigits));
  const double m = Val(Mid(digits, degreeDigits + 1, 2));
  const double s = Val(Mid(digits, degreeDigits + 3, 2));
  return static_cast<float>(d + m / 60 + s / 3600);
}

std::string Display(std::string_view digits, std::size_t degreeDigits, const char* hemisphere) {
  std::string out(Mid(digits, 1, degreeDigits));
  out += ' ';
  out += Mid(digits, degreeDigits + 1, 2);
  out += ' ';
  out += Mid(digits, degreeDigits + 3, 2);
  out += hemisphere;
  return out;
}

}  // namespace

bool SelectStation(std::string_view displayName, StationState& state) {
  // Cleared first so that a station without an indicator never shows the
  // indicator of the one computed before it.
  state.Icao.clear();
  const StationRecord* r = FindStation(displayName);
  if (r == nullptr) {
    return false;
  }
  state.latitude = static_cast<float>(Val(r->LatDms));
  state.longitude = static_cast<float>(Val(r->LonDms));
  state.Icao = std::string(r->Indicator);
  state.Elev = r->ElevFt;
  return true;
}

void CoordinateStep(StationState& state) {
  CoordinateStepOfDigits(TextOfSingle(state.latitude), TextOfSingle(state.longitude), state);
}

void CoordinateStepOfDigits(std::string_view latDigits, std::string_view lonDigits,
                            StationState& state) {
  state.LatText = Display(latDigits, 2, " N");
  state.LonText = Display(lonDigits, 3, " E");
  state.latitude = DecimalDegrees(latDigits, 2);
  state.longitude = DecimalDegrees(lonDigits, 3);
}

StationState SelectedStation(std::string_view displayName) {
  StationState s;
  SelectStation(displayName, s);
  CoordinateStep(s);
  return s;
}

std::string HeightDifferenceText(float elevFt) {
  const float dH = static_cast<float>(kEyeHeightFt - solar::Int(static_cast<double>(elevFt) + 0.5));
  std::string text = TextOfSingle(dH);
  if (dH > 0) {
    text.insert(text.begin(), '+');
  }
  return text;
}

std::string EyeHeightText() {
  return "MSL+" + TextOfSingle(static_cast<float>(kEyeHeightFt));
}

StationLabels LabelStep(const StationState& state) {
  StationLabels l;
  l.lbl0 = state.Icao;
  l.lbl34 = TextOfSingle(state.Elev);
  l.lbl35 = EyeHeightText();
  l.lbl36 = HeightDifferenceText(state.Elev);
  l.lbl37 = state.LatText;
  l.lbl38 = state.LonText;
  return l;
}

}  // namespace minasera::stations
