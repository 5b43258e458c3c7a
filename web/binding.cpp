#include "web/binding.h"

#include <emscripten/emscripten.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "graph/dots.h"
#include "graph/frame.h"
#include "graph/summary.h"
#include "graph/today_cells.h"
#include "graph/today_marker.h"
#include "places/place.h"
#include "places/place_refusal.h"
#include "places/rejection.h"
#include "places/shown.h"
#include "places/typed_place.h"
#include "solar/coef.h"
#include "solar/constants.h"
#include "stations/annual_table.h"
#include "stations/catalogue.h"
#include "stations/colors.h"
#include "stations/date_text.h"
#include "stations/messages.h"
#include "stations/program_name.h"
#include "stations/selection.h"
#include "stations/station_lookup.h"
#include "stations/table_headings.h"
#include "stations/table_sheet.h"
#include "stations/text_value.h"
#include "stations/title_line.h"
#include "stations/year_names.h"
#include "stations/year_text.h"
#include "web/csv_file_name.h"
#include "web/json_text.h"
#include "zones/clock.h"
#include "zones/clock_table.h"
#include "zones/csv_rows.h"
#include "zones/model_days.h"
#include "zones/on_clock.h"
#include "zones/time_text.h"

namespace minasera::web {

namespace {

// The last answer, which the page reads before its next call.
std::string& Answer() {
  static std::string answer;
  return answer;
}

const char* Give(const JsonText& json) {
  Answer() = json.str();
  return Answer().c_str();
}

const solar::Coef& Model() {
  static const solar::Coef coef = solar::Coef::Load();
  return coef;
}

std::u16string Widened(std::string_view ascii) {
  return std::u16string(ascii.begin(), ascii.end());
}

const char* Refused(std::string_view kind, std::string_view message) {
  JsonText j;
  j.Raw("{").Key("ok").Bool(false).Raw(",").Key("kind").String(kind);
  if (!message.empty()) {
    j.Raw(",").Key("message").String(message);
  }
  return Give(j.Raw("}"));
}

// A refused place: the page's sentence, and the tool's line for the same
// reason (tests set it beside minasera-table's).
const char* RefusedPlace(const tools::PlaceRefusal& refusal) {
  JsonText j;
  j.Raw("{").Key("ok").Bool(false).Raw(",").Key("kind").String("place");
  j.Raw(",").Key("message").String(tools::PageText(refusal));
  j.Raw(",").Key("toolMessage").String(tools::ToolText(refusal));
  return Give(j.Raw("}"));
}

// The longest text read, in bytes: no station, place or year comes near
// it. A longer one is refused before it is read, and the loader cuts every
// text to just over it, so the rest of an over-long one never comes in.
constexpr int kTextLimit = 1000;

bool TooLong(const char* text) {
  return std::strlen(text) > static_cast<std::size_t>(kTextLimit);
}

// The window's year check (sun Calyear): the years whose days the four-year
// rule counts right; the window's own message otherwise.
std::optional<double> YearOf(const char* yearText) {
  if (TooLong(yearText)) {
    return std::nullopt;
  }
  const double value = stations::Val(yearText);
  if (!(value >= stations::kFirstYear && value <= stations::kLastYear)) {
    return std::nullopt;
  }
  return value;
}

std::string YearMessage(const char* yearText) {
  return stations::YearOutOfRangeText(TooLong(yearText) ? tools::Shown(yearText)
                                                        : std::string(yearText));
}

// The station a text names, by the lookup of the tool and the window's
// --station (case, full-width forms and blanks forgiven); nullptr for none,
// with the page's message.
const stations::StationRecord* StationOf(const char* text, std::string& message) {
  if (TooLong(text)) {
    message = stations::StationNotFoundText({}, tools::Shown(text));
    return nullptr;
  }
  const stations::StationLookup found = stations::LookupStation(text);
  if (found.station == nullptr) {
    message = stations::StationNotFoundText(found, tools::Shown(text));
  }
  return found.station;
}

template <std::size_t N>
void Numbers(JsonText& j, const char* key, const std::array<int, N>& values) {
  j.Key(key).Raw("[");
  for (std::size_t i = 0; i < N; ++i) {
    j.Raw(i == 0 ? "" : ",").Number(values[i]);
  }
  j.Raw("]");
}

struct Labels {
  std::string icao, elev, eh, dh, lat, lon;
};

void WriteLabel(JsonText& j, const graph::ValueLabel& v) {
  if (!v.placed) {
    j.Raw("null");
    return;
  }
  j.Raw("{").Key("caption").String(v.caption);
  j.Raw(",").Key("top").Number(v.top);
  j.Raw(",").Key("left").Number(v.left);
  j.Raw(",").Key("tooltip").String(v.tooltip);
  j.Raw(",").Key("date").String(graph::LabelDate(v)).Raw("}");
}

void WriteCurve(JsonText& j, const graph::CurvePlot& plot) {
  j.Raw("{").Key("dots").Raw("[");
  for (std::size_t i = 0; i < plot.dots.size(); ++i) {
    j.Raw(i == 0 ? "" : ",").Number(plot.dots[i].x).Raw(",").Number(plot.dots[i].y);
  }
  j.Raw("],").Key("latest");
  WriteLabel(j, plot.latest);
  j.Raw(",").Key("earliest");
  WriteLabel(j, plot.earliest);
  j.Raw("}");
}

// The clock of a place's table, where it is not JST: its name, the note
// under the title and the table on its dates.
struct OnClock {
  std::string clock;
  std::string note;
  stations::AnnualTable table;
};

// The year of one place: the table, the graph drawn from it as the window
// draws it from its grid, and the texts around them. name: the station's,
// empty for a place, which the caption and the document's title then name
// by its coordinates; yearText: the year as the list shows it.
const char* YearAnswer(float latitude, float longitude, double yearValue, const Labels& labels,
                       const std::string& title, std::string_view name, std::string_view yearText,
                       const OnClock* onClock = nullptr) {
  stations::YearState state;
  stations::AnnualTable computed;
  if (onClock == nullptr) {
    computed = stations::ComputeAnnualTable(Model(), yearValue, latitude, longitude, &state);
  } else {
    state.LeapYear = stations::IsLeapYear(yearValue);
  }
  const stations::AnnualTable& table = onClock != nullptr ? onClock->table : computed;
  std::vector<std::u16string> cells(stations::kTableRows * stations::kTableCols);
  for (int r = 0; r < stations::kTableRows; ++r) {
    for (int c = 0; c < stations::kTableCols; ++c) {
      cells[static_cast<std::size_t>(r * stations::kTableCols + c)] =
          Widened(table.TextMatrix(r, c));
    }
  }
  const graph::CellReader read = [&cells](int r, int c) -> std::u16string_view {
    return cells[static_cast<std::size_t>(r * stations::kTableCols + c)];
  };

  JsonText j;
  j.Raw("{").Key("ok").Bool(true).Raw(",").Key("labels").Raw("{");
  j.Key("icao").String(labels.icao).Raw(",").Key("elev").String(labels.elev);
  j.Raw(",").Key("eh").String(labels.eh).Raw(",").Key("dh").String(labels.dh);
  j.Raw(",").Key("lat").String(labels.lat).Raw(",").Key("lon").String(labels.lon).Raw("}");
  j.Raw(",").Key("title").String(
      onClock != nullptr ? stations::ClockTitleLine(title, onClock->clock) : title);
  j.Raw(",").Key("clock").String(onClock != nullptr ? onClock->clock : "JST");
  j.Raw(",").Key("note").String(onClock != nullptr ? onClock->note : "");
  if (!name.empty()) {
    j.Raw(",").Key("name").String(name);
  }
  const std::string shownName =
      name.empty() ? stations::PlaceName(labels.lat, labels.lon) : std::string(name);
  j.Raw(",").Key("caption").String(stations::TableCaption(shownName, yearText));
  j.Raw(",").Key("documentTitle").String(stations::DocumentTitle(shownName, yearText));
  j.Raw(",").Key("leap").Bool(state.LeapYear);
  j.Raw(",").Key("cells").Raw("[");
  for (int r = 0; r < stations::kTableRows; ++r) {
    j.Raw(r == 0 ? "[" : ",[");
    for (int c = 0; c < stations::kTableCols; ++c) {
      j.Raw(c == 0 ? "" : ",").String(table.TextMatrix(r, c));
    }
    j.Raw("]");
  }
  const graph::CurvePlot sunrise = graph::PlotCurve(
      read, stations::kTableRows, stations::kTableCols, graph::Curve::kSunrise, state.LeapYear);
  const graph::CurvePlot sunset = graph::PlotCurve(read, stations::kTableRows, stations::kTableCols,
                                                   graph::Curve::kSunset, state.LeapYear);
  j.Raw("],").Key("graphText").String(graph::GraphSummary(sunrise, sunset));
  j.Raw(",").Key("graph").Raw("{").Key("sunrise");
  WriteCurve(j, sunrise);
  j.Raw(",").Key("sunset");
  WriteCurve(j, sunset);
  return Give(j.Raw("}}"));
}

std::chrono::sys_days YearFirst(int year) {
  return std::chrono::sys_days(std::chrono::year(year) / std::chrono::January / 1);
}

std::chrono::sys_days YearLast(int year) {
  return std::chrono::sys_days(std::chrono::year(year) / std::chrono::December / 31);
}

// A place's own days of the year, with the days around it that a clock's
// dates need.
std::vector<zones::OwnDay> OwnDaysOfYear(float latitude, float longitude, int year) {
  const std::chrono::days around(zones::kDaysAround);
  return zones::ModelDays(Model(), latitude, longitude, {solar::kHorizonSine, std::nullopt},
                          YearFirst(year) - around, YearLast(year) + around);
}

// Whether the year's events fall on their JST dates, as minasera-table
// asks before it writes a place's JST table.
bool FallsOnJstDates(const std::vector<zones::OwnDay>& own, int year) {
  std::vector<zones::OwnDay> within;
  for (const zones::OwnDay& d : own) {
    if (d.date >= YearFirst(year) && d.date <= YearLast(year)) {
      within.push_back(d);
    }
  }
  return zones::FallOnOwnDates(within, zones::JstClock(), zones::Resolution::kMinute);
}

// A zone of the browser's own tz data: the offsets the page read for each
// moment the table needs (Intl.DateTimeFormat with timeZone).
class GivenClock final : public zones::Clock {
 public:
  GivenClock(std::string name, std::map<zones::Instant, std::chrono::seconds> offsets)
      : name_(std::move(name)), offsets_(std::move(offsets)) {}
  std::string_view Name() const override { return name_; }
  std::chrono::seconds OffsetAt(zones::Instant at) const override {
    const auto found = offsets_.find(at);
    return found != offsets_.end() ? found->second : std::chrono::seconds(0);
  }

 private:
  std::string name_;
  std::map<zones::Instant, std::chrono::seconds> offsets_;
};

// The moments whose offsets a clock's dates are taken at: each event's
// and each own day's noon.
std::vector<zones::Instant> MomentsOf(const std::vector<zones::OwnDay>& own) {
  std::vector<zones::Instant> moments;
  for (const zones::OwnDay& d : own) {
    moments.push_back(d.noon);
    for (const zones::EventSlot& slot : d.events) {
      for (std::uint8_t i = 0; i < slot.count; ++i) {
        moments.push_back(slot.times[i].exact);
      }
    }
  }
  return moments;
}

bool HasEvery(const std::vector<zones::OwnDay>& own,
              const std::map<zones::Instant, std::chrono::seconds>& offsets) {
  for (const zones::Instant& m : MomentsOf(own)) {
    if (offsets.count(m) == 0) {
      return false;
    }
  }
  return true;
}

// "MS SECONDS MS SECONDS ...": each moment in milliseconds since 1970 and
// the zone's offset there in seconds; nothing for a text of another shape.
std::optional<std::map<zones::Instant, std::chrono::seconds>> ReadOffsets(const char* text) {
  std::istringstream in(text);
  std::map<zones::Instant, std::chrono::seconds> offsets;
  long long ms = 0;
  long long seconds = 0;
  while (in >> ms >> seconds) {
    offsets[zones::Instant(std::chrono::milliseconds(ms))] = std::chrono::seconds(seconds);
  }
  if (!in.eof() || offsets.empty()) {
    return std::nullopt;
  }
  return offsets;
}

// The answer that asks the page for the offsets of a zone it names:
// {"ok":false, "kind":"moments", "moments":[ms, ...]}.
const char* Moments(const std::vector<zones::OwnDay>& own) {
  JsonText j;
  j.Raw("{").Key("ok").Bool(false).Raw(",").Key("kind").String("moments").Raw(",");
  j.Key("moments").Raw("[");
  bool first = true;
  for (const zones::Instant& m : MomentsOf(own)) {
    j.Raw(first ? "" : ",").Raw(std::to_string(m.time_since_epoch().count()));
    first = false;
  }
  return Give(j.Raw("]}"));
}

// A station's year read from the texts of minasera_station_year and
// minasera_station_csv; answer is set instead where they are refused.
struct StationOfYear {
  const char* answer = nullptr;
  const stations::StationRecord* station = nullptr;
  double yearValue = 0;
};

StationOfYear ReadStationYear(const char* text, const char* yearText) {
  StationOfYear r;
  if (!TooLong(text) && stations::IsSeparator(Widened(text))) {
    r.answer = Refused("separator", "");
    return r;
  }
  std::string message;
  r.station = StationOf(text, message);
  if (r.station == nullptr) {
    r.answer = Refused("station", message);
    return r;
  }
  const std::optional<double> year = YearOf(yearText);
  if (!year) {
    r.answer = Refused("year", YearMessage(yearText));
    return r;
  }
  r.yearValue = *year;
  return r;
}

// A place's year on the clock the page shows it on, read from the texts of
// minasera_place_year and minasera_place_csv; answer is set instead where
// they are refused or a zone's offsets are asked for.
struct PlaceOnClock {
  const char* answer = nullptr;
  tools::Place place;
  double yearValue = 0;
  std::vector<zones::OwnDay> own;
  std::unique_ptr<zones::Clock> clock;  // nullptr for JST
  // The year's days on clock.
  std::vector<zones::ClockDay> Days() const {
    const int y = static_cast<int>(yearValue);
    return zones::DaysOnClock(own, *clock, YearFirst(y), YearLast(y), zones::Resolution::kMinute);
  }
};

// zoneText "" gives JST where every time falls inside the JST day, as
// minasera-table does, else UTC on UTC dates; a fixed offset that clock;
// any other text a zone whose offsets offsetsText gives.
PlaceOnClock ReadPlaceOnClock(const char* at, const char* yearText, const char* zoneText,
                              const char* offsetsText) {
  PlaceOnClock r;
  if (TooLong(at)) {
    r.answer =
        RefusedPlace({tools::PlaceRefusal::Reason::kTooLong, true, kTextLimit, tools::Shown(at)});
    return r;
  }
  // As a Japanese input method types it: ３５．５５、１３９．７８.
  const tools::PlaceReading read = tools::ReadTypedPlace(at);
  if (!read.place) {
    r.answer = RefusedPlace(read.refusal);
    return r;
  }
  r.place = *read.place;
  const std::optional<double> year = YearOf(yearText);
  if (!year) {
    r.answer = Refused("year", YearMessage(yearText));
    return r;
  }
  r.yearValue = *year;
  if (TooLong(zoneText)) {
    r.answer =
        Refused("zone", stations::ZoneRefusedText("unknown time zone: " + tools::Shown(zoneText)));
    return r;
  }
  const int y = static_cast<int>(*year);
  r.own = OwnDaysOfYear(r.place.latitude, r.place.longitude, y);
  const std::string zone = zoneText;
  if (zone.empty()) {
    if (!FallsOnJstDates(r.own, y)) {
      r.clock = std::make_unique<zones::FixedClock>("UTC", std::chrono::seconds(0));
    }
  } else if (const zones::FixedOffsetText fixed = zones::ReadFixedOffset(zone); fixed.shaped) {
    if (!fixed.clock) {
      r.answer = Refused(
          "zone", stations::ZoneRefusedText("a fixed offset must be from UTC-12:00 to UTC+14:00: " +
                                            tools::Shown(zone)));
      return r;
    }
    r.clock = std::make_unique<zones::FixedClock>(*fixed.clock);
  } else {
    std::optional<std::map<zones::Instant, std::chrono::seconds>> offsets =
        ReadOffsets(offsetsText);
    if (!offsets || !HasEvery(r.own, *offsets)) {
      r.answer = Moments(r.own);
      return r;
    }
    r.clock = std::make_unique<GivenClock>(zone, std::move(*offsets));
  }
  return r;
}

// {"ok":true, "csv":..., "fileName":...}.
const char* CsvAnswer(const std::string& csv, const std::string& fileName) {
  JsonText j;
  j.Raw("{").Key("ok").Bool(true).Raw(",").Key("csv").String(csv);
  return Give(j.Raw(",").Key("fileName").String(fileName).Raw("}"));
}

}  // namespace

}  // namespace minasera::web

using namespace minasera;
using minasera::web::JsonText;

extern "C" {

EMSCRIPTEN_KEEPALIVE const char* minasera_version() {
  return MINASERA_VERSION;
}

EMSCRIPTEN_KEEPALIVE int minasera_text_limit() {
  return web::kTextLimit;
}

EMSCRIPTEN_KEEPALIVE const char* minasera_zone_unknown(const char* zone) {
  return web::Refused("zone",
                      stations::ZoneRefusedText("unknown time zone: " + tools::Shown(zone)));
}

EMSCRIPTEN_KEEPALIVE const char* minasera_facts() {
  using namespace stations;
  JsonText j;
  j.Raw("{").Key("programName").String(kProgramName);
  j.Raw(",").Key("caption").String(WindowCaption(MINASERA_VERSION));
  j.Raw(",").Key("versionLabel").String(VersionLabel(MINASERA_VERSION));
  j.Raw(",").Key("placeMissing").String(kPlaceMissingText);
  j.Raw(",").Key("nothingChosen").String(NothingChosenText());
  j.Raw(",").Key("yearList").Raw("{").Key("before").Number(kYearsBeforeToday);
  j.Raw(",").Key("after").Number(kYearsAfterToday).Raw("}");
  j.Raw(",").Key("table").Raw("{").Key("rows").Number(kTableRows);
  j.Raw(",").Key("cols").Number(kTableCols).Raw(",").Key("headerMark").String(kHeaderMark);
  j.Raw("}");

  j.Raw(",").Key("colors").Raw("{");
  const std::pair<const char*, std::uint32_t> colors[] = {
      {"sunrise", kSunriseRed},
      {"sunset", kSunsetBlue},
      {"title", kTitleBlue},
      {"hilite", kHiliteGrey},
      {"todaySunriseBack", kTodaySunriseBack},
      {"todaySunsetBack", kTodaySunsetBack},
      {"todayFore", kTodayFore},
      {"plainBack", kPlainBack},
      {"monthBoxBack", kMonthBoxBack},
      {"sunriseDot", kSunriseDot},
      {"sunsetDot", kSunsetDot},
      {"graphLine", kGraphLine},
      {"todayMarker", kTodayMarker},
  };
  bool first = true;
  for (const auto& [name, value] : colors) {
    j.Raw(first ? "" : ",").Key(name).String(CssColor(value));
    first = false;
  }
  j.Raw("}");

  j.Raw(",").Key("graph").Raw("{");
  j.Key("width").Number(graph::kPictureWidth).Raw(",").Key("height").Number(graph::kPictureHeight);
  j.Raw(",").Key("twipsPerPixel").Number(graph::kDesignTwipsPerPixel);
  web::Numbers(j.Raw(","), "hourY", graph::kHourY);
  j.Raw(",").Key("hourLineLeft").Number(graph::kHourLineLeft);
  j.Raw(",").Key("hourLineRight").Number(graph::kHourLineRight);
  j.Raw(",").Key("monthLineTop").Number(graph::kMonthLineTop);
  j.Raw(",").Key("monthLineBottom").Number(graph::kMonthLineBottom);
  j.Raw(",").Key("monthLines").Number(graph::kMonthLines);
  j.Raw(",").Key("plotLeft").Number(graph::kPlotLeft);
  j.Raw(",").Key("monthField").Number(graph::kMonthField);
  j.Raw(",").Key("markerTop").Number(graph::kMarkerTop);
  j.Raw(",").Key("markerBottom").Number(graph::kMarkerBottom);
  web::Numbers(j.Raw(","), "scaleY", graph::kScaleY);
  j.Raw(",").Key("sunriseScale").Raw("[");
  for (int i = 0; i < graph::kScaleLabels; ++i) {
    j.Raw(i == 0 ? "" : ",").String(graph::ScaleText(graph::Curve::kSunrise, i));
  }
  j.Raw("],").Key("sunsetScale").Raw("[");
  for (int i = 0; i < graph::kScaleLabels; ++i) {
    j.Raw(i == 0 ? "" : ",").String(graph::ScaleText(graph::Curve::kSunset, i));
  }
  j.Raw("],").Key("sunriseScaleX").Number(graph::kSunriseScaleX);
  j.Raw(",").Key("sunsetScaleX").Number(graph::kSunsetScaleX);
  j.Raw(",").Key("monthNameY").Number(graph::kMonthNameY);
  web::Numbers(j.Raw(","), "monthNameX", graph::kMonthNameX);
  j.Raw(",").Key("monthAbbrev").Raw("[");
  for (std::size_t m = 0; m < graph::kMonthAbbrev.size(); ++m) {
    j.Raw(m == 0 ? "" : ",").String(graph::kMonthAbbrev[m]);
  }
  // The labels' size in twips, 20 a point, as the drawing's own unit.
  j.Raw("],").Key("labelSize").Number(std::lround(graph::kScalePoints * 20));
  j.Raw(",").Key("valueLabelWidth").Number(graph::kValueLabelWidth);
  j.Raw(",").Key("valueLabelHeight").Number(graph::kValueLabelHeight);
  j.Raw(",").Key("dot").Number(graph::kDotTwips).Raw("}");

  j.Raw(",").Key("sheet").Raw("{");
  j.Key("left").Number(kSheetLeft).Raw(",").Key("pitchX").Number(kSheetPitchX);
  j.Raw(",").Key("pitchY").Number(kSheetPitchY).Raw(",").Key("titleY").Number(kSheetTitleY);
  j.Raw(",").Key("monthY").Number(kSheetMonthY).Raw(",").Key("ruleY").Number(kSheetRuleY);
  j.Raw(",").Key("firstRowY").Number(kSheetFirstRowY);
  j.Raw(",").Key("ruleLength").Number(kSheetRuleLength);
  j.Raw(",").Key("titleSize").Number(std::lround(kSheetTitleSize));
  j.Raw(",").Key("bodySize").Number(std::lround(kSheetBodySize)).Raw("}");
  j.Raw(",").Key("csvButton").Raw("{").Key("text").String(kCsvButtonText);
  j.Raw(",").Key("title").String(kCsvButtonTitle).Raw("}");
  return web::Give(j.Raw("}"));
}

EMSCRIPTEN_KEEPALIVE const char* minasera_table_words() {
  JsonText j;
  j.Raw("{").Key("events").Raw("[");
  for (int c = 0; c < stations::kTableCols; ++c) {
    j.Raw(c == 0 ? "" : ",").String(stations::EventHeading(c));
  }
  j.Raw("],").Key("descriptions").Raw("[");
  for (int r = 0; r < stations::kTableRows; ++r) {
    j.Raw(r == 0 ? "[" : ",[");
    for (int c = 0; c < stations::kTableCols; ++c) {
      j.Raw(c == 0 ? "" : ",").String(stations::CellDescription(r, c));
    }
    j.Raw("]");
  }
  j.Raw("],").Key("months").Raw("[");
  for (int m = 1; m <= 12; ++m) {
    j.Raw(m == 1 ? "" : ",").String(stations::MonthWord(m));
  }
  j.Raw("],").Key("today").String(stations::kTodayWord);
  return web::Give(j.Raw("}"));
}

EMSCRIPTEN_KEEPALIVE const char* minasera_station_list() {
  JsonText j;
  j.Raw("[");
  bool first = true;
  for (std::string_view name : stations::StationList()) {
    j.Raw(first ? "{" : ",{").Key("name").String(name);
    first = false;
    if (const stations::StationRecord* r = stations::FindStation(name)) {
      j.Raw(",").Key("indicator").String(r->Indicator);
    } else {
      j.Raw(",").Key("separator").Bool(true);
    }
    j.Raw("}");
  }
  return web::Give(j.Raw("]"));
}

EMSCRIPTEN_KEEPALIVE const char* minasera_month_names() {
  JsonText j;
  j.Raw("[");
  for (std::size_t m = 0; m < stations::kMonthNames.size(); ++m) {
    j.Raw(m == 0 ? "" : ",").String(stations::kMonthNames[m]);
  }
  return web::Give(j.Raw("]"));
}

EMSCRIPTEN_KEEPALIVE const char* minasera_read_year(const char* text) {
  const stations::YearText read =
      web::TooLong(text) ? stations::YearText{} : stations::ReadYearText(text);
  switch (read.kind) {
    case stations::YearText::Kind::kYear: {
      JsonText j;
      j.Raw("{").Key("ok").Bool(true).Raw(",").Key("year").String(std::to_string(read.year));
      return web::Give(j.Raw("}"));
    }
    case stations::YearText::Kind::kOutOfRange:
      return web::Refused("year", stations::YearOutOfRangeText(tools::Shown(text)));
    case stations::YearText::Kind::kNotAYear:
      break;
  }
  return web::Refused("year", stations::YearNotANumberText(tools::Shown(text)));
}

EMSCRIPTEN_KEEPALIVE const char* minasera_find_station(const char* text) {
  std::string message;
  const stations::StationRecord* station = web::StationOf(text, message);
  if (station == nullptr) {
    return web::Refused("station", message);
  }
  JsonText j;
  j.Raw("{").Key("ok").Bool(true).Raw(",").Key("name").String(station->Name);
  return web::Give(j.Raw("}"));
}

EMSCRIPTEN_KEEPALIVE const char* minasera_station_year(const char* text, const char* yearText) {
  const web::StationOfYear r = web::ReadStationYear(text, yearText);
  if (r.answer != nullptr) {
    return r.answer;
  }
  const std::string_view name = r.station->Name;
  const stations::StationState s = stations::SelectedStation(name);
  const stations::StationLabels l = stations::LabelStep(s);
  const web::Labels labels{l.lbl0, l.lbl34, l.lbl35, l.lbl36, l.lbl37, l.lbl38};
  const std::string title =
      stations::TitleLine({yearText, s.Icao, name, s.LatText, s.LonText,
                           stations::TextOfSingle(s.Elev), stations::HeightDifferenceText(s.Elev)});
  return web::YearAnswer(s.latitude, s.longitude, r.yearValue, labels, title, name, yearText);
}

EMSCRIPTEN_KEEPALIVE const char* minasera_place_year(const char* at, const char* yearText,
                                                     const char* zoneText,
                                                     const char* offsetsText) {
  const web::PlaceOnClock r = web::ReadPlaceOnClock(at, yearText, zoneText, offsetsText);
  if (r.answer != nullptr) {
    return r.answer;
  }
  const tools::Place& p = r.place;
  const web::Labels labels{"", "", stations::EyeHeightText(), "", p.latText, p.lonText};
  const std::string title = stations::PlaceTitleLine(yearText, p.latText, p.lonText);
  if (!r.clock) {
    return web::YearAnswer(p.latitude, p.longitude, r.yearValue, labels, title, "", yearText);
  }
  const int y = static_cast<int>(r.yearValue);
  const std::vector<zones::ClockDay> days = r.Days();
  const web::OnClock onClock{std::string(r.clock->Name()), zones::ClockNote(days, *r.clock),
                             zones::ClockTable(days, y)};
  return web::YearAnswer(p.latitude, p.longitude, r.yearValue, labels, title, "", yearText,
                         &onClock);
}

EMSCRIPTEN_KEEPALIVE const char* minasera_today(double unixMilliseconds, const char* yearText) {
  JsonText j;
  const std::string text =
      std::isfinite(unixMilliseconds) && std::abs(unixMilliseconds) < 9e15
          ? stations::JstDateText(static_cast<std::int64_t>(std::floor(unixMilliseconds)))
          : std::string();
  if (text.empty()) {
    j.Raw("{").Key("year").Raw("null,").Key("cells").Raw("null,").Key("markerX").Raw("null,");
    return web::Give(j.Key("markerVisible").Bool(false).Raw("}"));
  }
  if (web::TooLong(yearText)) {
    yearText = "";
  }
  const stations::DateParts date = stations::ReadDateText(web::Widened(text));
  j.Raw("{").Key("year").Number(date.year).Raw(",").Key("cells");
  const std::optional<graph::TodayCells> cells = graph::TodayCellsOf(
      web::Widened(text), web::Widened(yearText), stations::kTableRows, stations::kTableCols, 1, 1);
  if (cells) {
    j.Raw("{").Key("row").Number(cells->row).Raw(",").Key("col").Number(cells->col);
    j.Raw(",").Key("currentYear").Bool(cells->currentYear).Raw("}");
  } else {
    j.Raw("null");
  }
  j.Raw(",").Key("markerX").Number(graph::MarkerX(date.month, date.day, date.year));
  j.Raw(",").Key("markerVisible").Bool(stations::Val(yearText) == date.year);
  return web::Give(j.Raw("}"));
}

EMSCRIPTEN_KEEPALIVE const char* minasera_station_csv(const char* text, const char* yearText) {
  const web::StationOfYear r = web::ReadStationYear(text, yearText);
  if (r.answer != nullptr) {
    return r.answer;
  }
  const stations::StationState s = stations::SelectedStation(r.station->Name);
  const int y = static_cast<int>(r.yearValue);
  std::string csv = zones::CsvStart(true, false, false);
  zones::AppendYearRows(csv, "",
                        stations::ComputeAnnualTable(web::Model(), y, s.latitude, s.longitude),
                        nullptr, y, zones::Times{});
  return web::CsvAnswer(csv, web::CsvFileName(r.station->Name, y, ""));
}

EMSCRIPTEN_KEEPALIVE const char* minasera_place_csv(const char* at, const char* yearText,
                                                    const char* zoneText, const char* offsetsText) {
  const web::PlaceOnClock r = web::ReadPlaceOnClock(at, yearText, zoneText, offsetsText);
  if (r.answer != nullptr) {
    return r.answer;
  }
  const tools::Place& p = r.place;
  const int y = static_cast<int>(r.yearValue);
  std::string csv = zones::CsvStart(true, false, false);
  if (!r.clock) {
    zones::AppendYearRows(csv, "",
                          stations::ComputeAnnualTable(web::Model(), y, p.latitude, p.longitude),
                          nullptr, y, zones::Times{});
  } else {
    // A place outside the JST day, shown on UTC dates, is the tool's
    // --utc: instants; a zone the user named is its --zone: local times.
    const bool named = zoneText[0] != '\0';
    zones::AppendClockRows(
        csv, "", r.Days(), false,
        named ? zones::ClockWriting::kLocalTimes : zones::ClockWriting::kUtcInstants);
  }
  const std::string clock = r.clock ? std::string(r.clock->Name()) : std::string();
  return web::CsvAnswer(csv, web::CsvFileName(web::PlaceFileWord(p.latText, p.lonText), y, clock));
}

}  // extern "C"
