#include "places/place.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <optional>

#include "places/place_refusal.h"
#include "places/rejection.h"
#include "places/shown.h"
#include "stations/selection.h"
#include "stations/text_value.h"

namespace minasera::tools {

namespace {

std::string_view Trimmed(std::string_view s) {
  while (!s.empty() && s.front() == ' ') {
    s.remove_prefix(1);
  }
  while (!s.empty() && s.back() == ' ') {
    s.remove_suffix(1);
  }
  return s;
}

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// One half of the station data's form: one to fullWidth digits of degrees,
// a blank, two digits, a blank, two digits, a blank and one of the two
// hemisphere letters.
struct Dms {
  std::string digits;  // DDMMSS or DDDMMSS, the degrees zero-padded to full width
  int degrees = 0;
  int minutes = 0;
  int seconds = 0;
  bool negative = false;
};

std::optional<Dms> ReadDms(std::string_view s, std::size_t fullWidth, char positive,
                           char negative) {
  if (s.size() < 9 || s.size() > fullWidth + 8) {
    return std::nullopt;
  }
  const std::size_t degreeDigits = s.size() - 8;
  // The coordinate step reads the degrees at a fixed width.
  Dms dms;
  dms.digits.assign(fullWidth - degreeDigits, '0');
  const std::size_t blanks[] = {degreeDigits, degreeDigits + 3, degreeDigits + 6};
  for (std::size_t i = 0; i < degreeDigits + 7; ++i) {
    const bool blank = i == blanks[0] || i == blanks[1] || i == blanks[2];
    if (blank ? s[i] != ' ' : !IsDigit(s[i])) {
      return std::nullopt;
    }
    if (!blank) {
      dms.digits += s[i];
    }
  }
  const char hemisphere = s.back();
  if (hemisphere != positive && hemisphere != negative) {
    return std::nullopt;
  }
  dms.negative = hemisphere == negative;
  const auto number = [&](std::size_t first, std::size_t count) {
    return static_cast<int>(stations::Val(dms.digits.substr(first, count)));
  };
  dms.degrees = number(0, fullWidth);
  dms.minutes = number(fullWidth, 2);
  dms.seconds = number(fullWidth + 2, 2);
  return dms;
}

// The refusal of one coordinate of the station data's form, if any.
std::optional<PlaceRefusal> CheckDms(const Dms& dms, bool latitude, int most) {
  if (dms.minutes > 59 || dms.seconds > 59) {
    return PlaceRefusal{PlaceRefusal::Reason::kMinutesOrSeconds, latitude, 0, {}};
  }
  if (dms.degrees > most || (dms.degrees == most && (dms.minutes > 0 || dms.seconds > 0))) {
    return PlaceRefusal{PlaceRefusal::Reason::kBeyondDegrees, latitude, most, {}};
  }
  return std::nullopt;
}

// The hemisphere letter replaces the coordinate step's own N or E.
void Signed(float& value, std::string& text, bool negative, char letter) {
  if (negative) {
    value = -value;
    text.back() = letter;
  }
}

PlaceReading FromDms(std::string_view text, std::string_view lat, std::string_view lon) {
  const std::optional<Dms> la = ReadDms(lat, 2, 'N', 'S');
  const std::optional<Dms> lo = ReadDms(lon, 3, 'E', 'W');
  if (!la || !lo) {
    return {std::nullopt, {PlaceRefusal::Reason::kNotAPlace, true, 0, Shown(text)}};
  }
  for (const std::optional<PlaceRefusal>& r :
       {CheckDms(*la, true, 90), CheckDms(*lo, false, 180)}) {
    if (r) {
      return {std::nullopt, *r};
    }
  }
  // A station's digits are the text of its digit numbers, which the
  // catalogue's step reads; padded digits give the same for any degrees.
  stations::StationState s;
  stations::CoordinateStepOfDigits(la->digits, lo->digits, s);
  Place p{s.latitude, s.longitude, s.LatText, s.LonText};
  Signed(p.latitude, p.latText, la->negative, 'S');
  Signed(p.longitude, p.lonText, lo->negative, 'W');
  return {p, {}};
}

// [+-]digits[.digits], read without the locale.
std::optional<double> ReadDecimal(std::string_view s) {
  std::size_t i = 0;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
    ++i;
  }
  const std::size_t intStart = i;
  while (i < s.size() && IsDigit(s[i])) {
    ++i;
  }
  if (i == intStart || i - intStart > 3) {
    return std::nullopt;
  }
  if (i < s.size() && s[i] == '.') {
    const std::size_t fracStart = ++i;
    while (i < s.size() && IsDigit(s[i])) {
      ++i;
    }
    if (i == fracStart || i - fracStart > 15) {
      return std::nullopt;
    }
  }
  if (i != s.size()) {
    return std::nullopt;
  }
  const std::string_view unsignedPart = s.substr(s[0] == '+' || s[0] == '-' ? 1 : 0);
  double value = 0;
  std::from_chars(unsignedPart.data(), unsignedPart.data() + unsignedPart.size(), value);
  return s[0] == '-' ? -value : value;
}

std::string DecimalText(float value, char positive, char negative) {
  return stations::TextOfSingle(std::fabs(value)) + ' ' + (value < 0 ? negative : positive);
}

}  // namespace

PlaceReading ReadPlace(std::string_view text) {
  using R = PlaceRefusal::Reason;
  const std::size_t comma = text.find(',');
  if (comma == std::string_view::npos || text.find(',', comma + 1) != std::string_view::npos) {
    return {std::nullopt, {R::kNeedsLatLon, true, 0, Shown(text)}};
  }
  const std::string_view lat = Trimmed(text.substr(0, comma));
  const std::string_view lon = Trimmed(text.substr(comma + 1));
  if (lat.find(' ') != std::string_view::npos || lon.find(' ') != std::string_view::npos) {
    return FromDms(text, lat, lon);
  }
  const std::optional<double> la = ReadDecimal(lat);
  const std::optional<double> lo = ReadDecimal(lon);
  if (!la || !lo) {
    return {std::nullopt, {R::kNotAPlace, true, 0, Shown(text)}};
  }
  if (*la < -90 || *la > 90) {
    return {std::nullopt, {R::kLatitudeRange, true, 0, Shown(lat)}};
  }
  if (*lo < -180 || *lo > 180) {
    return {std::nullopt, {R::kLongitudeRange, false, 0, Shown(lon)}};
  }
  Place p;
  // Singles, as the model takes every coordinate.
  p.latitude = static_cast<float>(*la);
  p.longitude = static_cast<float>(*lo);
  // "-0" is the equator and Greenwich like "0".
  p.latitude = p.latitude == 0 ? 0.0f : p.latitude;
  p.longitude = p.longitude == 0 ? 0.0f : p.longitude;
  p.latText = DecimalText(p.latitude, 'N', 'S');
  p.lonText = DecimalText(p.longitude, 'E', 'W');
  return {p, {}};
}

Place ParsePlace(std::string_view text) {
  PlaceReading read = ReadPlace(text);
  if (!read.place) {
    throw Rejection{ToolText(read.refusal)};
  }
  return *read.place;
}

}  // namespace minasera::tools
