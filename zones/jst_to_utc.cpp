#include "zones/jst_to_utc.h"

#include <cstdio>
#include <optional>

namespace minasera::zones {

namespace {

constexpr int kZoneMinutes = 9 * 60;  // JST = UTC + 9 h
constexpr int kDayMinutes = 24 * 60;

// Days since 1970-01-01 and back (H. Hinnant's civil-date algorithms).
long DaysFromCivil(const CivilDate& date) {
  const long y = date.year - (date.month <= 2 ? 1 : 0);
  const long era = (y >= 0 ? y : y - 399) / 400;
  const long yoe = y - era * 400;
  const long mp = (date.month + 9) % 12;
  const long doy = (153 * mp + 2) / 5 + date.day - 1;
  const long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

CivilDate CivilFromDays(long z) {
  z += 719468;
  const long era = (z >= 0 ? z : z - 146096) / 146097;
  const long doe = z - era * 146097;
  const long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const long mp = (5 * doy + 2) / 153;
  const int day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  const int month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  const int year = static_cast<int>(yoe + era * 400 + (month <= 2 ? 1 : 0));
  return {year, month, day};
}

// Minutes after the JST date's midnight, or nothing for a marker.
std::optional<int> JstMinutes(std::string_view t) {
  if (t.size() != 4) {
    return std::nullopt;
  }
  for (char c : t) {
    if (c < '0' || c > '9') {
      return std::nullopt;
    }
  }
  return ((t[0] - '0') * 10 + (t[1] - '0')) * 60 + (t[2] - '0') * 10 + (t[3] - '0');
}

// Floor division, so that a time before 09:00 JST lands on the day before.
int FloorDiv(int a, int b) {
  return a / b - (a % b != 0 && (a < 0) != (b < 0) ? 1 : 0);
}

std::string Hhmm(int minutesOfDay) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%02d%02d", minutesOfDay / 60, minutesOfDay % 60);
  return buf;
}

}  // namespace

CivilDate AddDays(const CivilDate& date, int days) {
  return CivilFromDays(DaysFromCivil(date) + days);
}

std::string DateText(const CivilDate& date) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", date.year, date.month, date.day);
  return buf;
}

std::string UtcInstant(const CivilDate& jstDate, std::string_view jstTime) {
  const std::optional<int> jst = JstMinutes(jstTime);
  if (!jst) {
    return std::string(jstTime);
  }
  const int utc = *jst - kZoneMinutes;
  const int days = FloorDiv(utc, kDayMinutes);
  const int ofDay = utc - days * kDayMinutes;
  const std::string hhmm = Hhmm(ofDay);
  return DateText(AddDays(jstDate, days)) + 'T' + hhmm.substr(0, 2) + ':' + hhmm.substr(2) + 'Z';
}

std::string UtcTime(std::string_view jstTime) {
  const std::optional<int> jst = JstMinutes(jstTime);
  if (!jst) {
    return std::string(jstTime);
  }
  const int utc = *jst - kZoneMinutes;
  return Hhmm(utc - FloorDiv(utc, kDayMinutes) * kDayMinutes);
}

}  // namespace minasera::zones
