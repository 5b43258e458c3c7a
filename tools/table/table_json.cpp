#include "tools/table/table_json.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <nlohmann/json.hpp>

#include "zones/time_text.h"

namespace minasera::tools {

namespace {

// Members in the order written, so that a reader sees the header first and
// each day's times in the order of the day.
using Json = nlohmann::ordered_json;

// The shortest decimal that reads back as value, as a JSON number.
Json NumberOf(float value) {
  char buf[32];
  const std::to_chars_result r = std::to_chars(buf, buf + sizeof buf, value);
  const double shortest = std::strtod(std::string(buf, r.ptr).c_str(), nullptr);
  if (shortest == std::trunc(shortest) && std::fabs(shortest) < 1e9) {
    return static_cast<long long>(shortest);
  }
  return shortest;
}

Json TextOrNull(std::string_view text) {
  return text.empty() ? Json(nullptr) : Json(std::string(text));
}

Json PlaceOf(const JsonPlace& p) {
  Json place = Json::object();
  place["station"] = TextOrNull(p.station);
  place["indicator"] = p.station.empty() ? Json(nullptr) : TextOrNull(p.indicator);
  place["latitude"] = NumberOf(p.latitude);
  place["longitude"] = NumberOf(p.longitude);
  place["latitude_text"] = std::string(p.latText);
  place["longitude_text"] = std::string(p.lonText);
  place["elevation_ft"] = p.elevationFt ? NumberOf(*p.elevationFt) : Json(nullptr);
  return place;
}

}  // namespace

std::vector<JsonDay> DaysOfYear(const stations::AnnualTable& table,
                                const stations::AnnualTable* twilight, int year) {
  std::vector<JsonDay> days;
  const bool leap = stations::IsLeapYear(year);
  for (int m = 1; m <= 12; ++m) {
    for (int d = 1; d <= stations::DaysInMonth(m, leap); ++d) {
      days.push_back({{year, m, d}, zones::DayOf(table, twilight, m, d)});
    }
  }
  return days;
}

std::string JsonDocument(const JsonHeader& header, const std::vector<JsonDay>& days) {
  Json head = Json::object();
  head["place"] = PlaceOf(header.place);
  head["year"] = header.year;
  head["horizon"] = std::string(NameOf(header.horizon));
  head["twilight"] = header.twilight ? Json(std::string(NameOf(*header.twilight))) : Json(nullptr);
  head["time_scale"] = header.times.utc ? "UTC" : "JST";
  Json list = Json::array();
  for (const JsonDay& day : days) {
    Json d = Json::object();
    d["date"] = zones::DateText(day.date);
    if (header.twilight) {
      d["dawn"] = zones::TimeAsWritten(day.date, day.texts.dawn, header.times);
    }
    d["sunrise"] = zones::TimeAsWritten(day.date, day.texts.sunrise, header.times);
    d["sunset"] = zones::TimeAsWritten(day.date, day.texts.sunset, header.times);
    if (header.twilight) {
      d["dusk"] = zones::TimeAsWritten(day.date, day.texts.dusk, header.times);
    }
    list.push_back(std::move(d));
  }
  Json doc = Json::object();
  doc["header"] = std::move(head);
  doc["days"] = std::move(list);
  return doc.dump(2) + "\n";
}

std::string JsonDocumentOnClock(const JsonHeader& header, std::string_view timeScale,
                                const std::vector<zones::ClockDay>& days, zones::ClockWriting how,
                                bool offsets, zones::Resolution resolution) {
  Json head = Json::object();
  head["place"] = PlaceOf(header.place);
  head["year"] = header.year;
  head["horizon"] = std::string(NameOf(header.horizon));
  head["twilight"] = header.twilight ? Json(std::string(NameOf(*header.twilight))) : Json(nullptr);
  if (header.ephemeris == Ephemeris::kPrecise) {
    head["ephemeris"] = std::string(NameOf(header.ephemeris));
  }
  head["time_scale"] = std::string(timeScale);
  Json list = Json::array();
  for (const zones::ClockDay& day : days) {
    Json d = Json::object();
    d["date"] = zones::DateText(day.date);
    const auto put = [&](const char* name, zones::EventKind kind) {
      const zones::ClockSlot& slot = day[kind];
      const bool none = slot.empty() && slot.polar == zones::Polar::kNone;
      d[name] = none ? Json(nullptr) : Json(zones::SlotAsWritten(slot, how, resolution));
      if (offsets) {
        d[std::string(name) + "_offset"] =
            slot.empty() ? Json(nullptr) : Json(zones::SlotOffsetText(slot));
      }
    };
    if (header.twilight) {
      put("dawn", zones::EventKind::kDawn);
    }
    put("sunrise", zones::EventKind::kSunrise);
    put("sunset", zones::EventKind::kSunset);
    if (header.twilight) {
      put("dusk", zones::EventKind::kDusk);
    }
    list.push_back(std::move(d));
  }
  Json doc = Json::object();
  doc["header"] = std::move(head);
  doc["days"] = std::move(list);
  return doc.dump(2) + "\n";
}

}  // namespace minasera::tools
