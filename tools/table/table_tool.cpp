#include "tools/table/table_tool.h"

#include <cerrno>
#include <cstring>
#include <exception>
#include <memory>
#include <optional>
#include <sstream>
#include <string_view>

#include "ephemeris/sun_track.h"
#include "places/place.h"
#include "places/rejection.h"
#include "places/shown.h"
#include "solar/coef.h"
#include "solar/constants.h"
#include "stations/annual_table.h"
#include "stations/catalogue.h"
#include "stations/selection.h"
#include "stations/station_lookup.h"
#include "stations/text_value.h"
#include "stations/title_line.h"
#include "tools/table/clock_days.h"
#include "tools/table/horizons.h"
#include "tools/table/output_file.h"
#include "tools/table/table_json.h"
#include "tools/table/table_output.h"
#include "zones/clock.h"
#include "zones/clock_table.h"
#include "zones/csv_rows.h"
#include "zones/model_days.h"
#include "zones/on_clock.h"
#include "zones/precise_days.h"
#include "zones/tz_clock.h"

namespace minasera::tools {

namespace {

using stations::StationRecord;
using zones::CivilDate;
using zones::ClockWriting;
using zones::DayTexts;
using zones::Times;

using stations::kFirstYear;
using stations::kLastYear;

constexpr const char* kUsage =
    "usage: minasera-table [--format csv|table|json] [CLOCK] [RULES] STATION YEAR\n"
    "       minasera-table [--format csv|table|json] [CLOCK] [RULES] --at LAT,LON YEAR\n"
    "       minasera-table [--format csv|json] [CLOCK] [RULES] (STATION | --at LAT,LON)\n"
    "                      --date YYYY-MM-DD\n"
    "       minasera-table [--utc] [RULES] --all (YEAR | --date YYYY-MM-DD)\n"
    "       minasera-table [CLOCK] --pdf FILE (STATION | --at LAT,LON) YEAR\n"
    "       minasera-table --list\n"
    "       minasera-table --help\n"
    "       minasera-table --version\n"
    "  CLOCK: --utc | --zone ZONE\n"
    "  RULES: [--horizon station|observatory] [--twilight civil|nautical|astronomical]\n"
    "         [--ephemeris model|precise] [--seconds] [--bom]\n"
    "\n"
    "Sunrise and sunset in Japan Standard Time, to the minute, for every day of\n"
    "YEAR ({years}) at STATION: a catalogue name (UTF-8) or a location\n"
    "indicator that exactly one station has, in any case, full-width forms as\n"
    "typed by an input method included; a part of a name gets the candidates.\n"
    "\n"
    "  --format csv     date,sunrise,sunset, one line per day (the default)\n"
    "  --format table   the annual table as aligned text\n"
    "  --format json    one JSON document: a header (place, year, horizon, twilight,\n"
    "                   time scale) and the days as an array of objects\n"
    "  --at LAT,LON     any place instead of STATION: decimal degrees, north and\n"
    "                   east positive (35.5533,139.7811), or the station data's\n"
    "                   form (\"35 33 12 N,139 46 52 E\")\n"
    "  --date DATE      one day instead of YEAR: the header and that day's line\n"
    "  --utc            the times as UTC instants with their own dates\n"
    "                   (2012-12-31T21:50Z); the first column stays the JST date;\n"
    "                   the table and the page show the UTC HHMM, titled UTC; a\n"
    "                   place whose times fall outside the JST day gets UTC dates\n"
    "  --zone ZONE      the times on a place's own clock, rows by its dates: an\n"
    "                   IANA zone of the tz database with its summer time\n"
    "                   (Europe/London, America/New_York, Asia/Tokyo) or a fixed\n"
    "                   offset (UTC+05:30, UTC-10); JSON adds each time's offset\n"
    "  --horizon station\n"
    "                   sunrise and sunset with the sun's centre 0.9033° below the\n"
    "                   horizon, for an eye 15 ft above the sea (the default)\n"
    "  --horizon observatory\n"
    "                   the observatory's: the upper limb on a sea-level horizon,\n"
    "                   the centre 50′ below (CSV and JSON only)\n"
    "  --twilight civil|nautical|astronomical\n"
    "                   adds the begin and end of that twilight, the centre 6°, 12°\n"
    "                   or 18° below: date,dawn,sunrise,sunset,dusk (CSV and JSON\n"
    "                   only); **** where the sun never gets that low, ---- where\n"
    "                   it never rises that high\n"
    "  --ephemeris model\n"
    "                   the events from the station table's closed-form model (the\n"
    "                   default, as the window and the printed page show them)\n"
    "  --ephemeris precise\n"
    "                   the events from the sun's apparent place by the IAU's\n"
    "                   routines (ERFA), to well under a second (CSV and JSON only);\n"
    "                   with --horizon observatory the upper limb at the\n"
    "                   observatory's refraction of 35′08″\n"
    "  --seconds        the times as HH:MM:SS (2012-12-31T21:50:12Z with --utc)\n"
    "                   instead of HHMM, with either ephemeris (CSV and JSON only)\n"
    "  --bom            the UTF-8 byte order mark first, for spreadsheets (CSV only)\n"
    "  --all            every station instead of STATION, in list order:\n"
    "                   station,indicator,date,sunrise,sunset\n"
    "  --pdf FILE       the printed table page as PDF (A4 landscape), of STATION or\n"
    "                   of --at's place; - for standard output\n"
    "  --list           name, indicator, latitude, longitude, elevation (ft) and\n"
    "                   height difference to MSL+15 of every station, tab-separated\n"
    "  --version, -V    the name and version of minasera-table, one line\n"
    "\n"
    "Examples:\n"
    "  minasera-table RJTT 2013\n"
    "  minasera-table --format table '東京(羽田)' 2013\n"
    "  minasera-table --at \"35 33 12 N,139 46 52 E\" 2013\n"
    "  minasera-table --at 35.5533,139.7811 --date 2013-06-21\n"
    "  minasera-table --utc RJTT --date 2013-01-01\n"
    "  minasera-table --zone Europe/London --at 51.4775,-0.4614 2026\n"
    "  minasera-table --horizon observatory --at 35.6812,139.7671 2026\n"
    "  minasera-table --horizon observatory --ephemeris precise --seconds RJTT 2026\n"
    "  minasera-table --utc --twilight civil RJTT 2026\n"
    "  minasera-table --format json RJTT 2026 | jq '.days[0]'\n"
    "  minasera-table --bom RJTT 2026 > haneda-2026.csv\n"
    "  minasera-table --all 2026 > japan-2026.csv\n"
    "  minasera-table --pdf haneda-2013.pdf RJTT 2013\n"
    "  minasera-table --pdf pad-2026.pdf --utc --at \"35 37 48 N,139 46 30 E\" 2026\n"
    "  minasera-table --list | cut -f1,2\n"
    "\n"
    "Exit status: 0 on success, 1 when the output cannot be written (or an\n"
    "internal error), 2 for a usage error.\n";

// kUsage with the table's years in place of "{years}".
std::string Usage() {
  std::string usage = kUsage;
  const std::string_view mark = "{years}";
  return usage.replace(usage.find(mark), mark.size(), stations::YearRangeText("-"));
}

constexpr const char* kVersionLine = "minasera-table " MINASERA_VERSION "\n";

// The output could not be written: exit status 1.
struct WriteFailure {
  std::string message;
};

enum class Format { kCsv, kTable, kJson };

struct Request {
  bool help = false;
  bool version = false;
  bool list = false;
  bool all = false;
  bool utc = false;
  bool bom = false;
  bool seconds = false;
  std::optional<Format> format;
  std::optional<Ephemeris> ephemeris;
  std::optional<Horizon> horizon;
  std::optional<Twilight> twilight;
  std::optional<std::string> at;
  std::optional<std::string> date;
  std::optional<std::string> pdf;
  std::optional<std::string> zone;
  std::vector<std::string> positional;
};

const StationRecord& ResolveStation(std::string_view arg) {
  const stations::StationLookup found = stations::LookupStation(arg);
  if (found.station == nullptr) {
    throw Rejection{stations::NotFoundText(found, Shown(arg), "(see --list)")};
  }
  return *found.station;
}

bool AllDigits(std::string_view s) {
  for (char c : s) {
    if (c < '0' || c > '9') {
      return false;
    }
  }
  return true;
}

int ParseYear(std::string_view arg) {
  const bool digits = !arg.empty() && arg.size() <= 9 && AllDigits(arg);
  const int year = digits ? std::stoi(std::string(arg)) : 0;
  if (!digits || year < kFirstYear || year > kLastYear) {
    throw Rejection{"year must be a whole number from " + stations::YearRangeText(" to ") + ": " +
                    Shown(arg)};
  }
  return year;
}

// YYYY-MM-DD within the years of ParseYear, by the table's own leap rule.
CivilDate ParseDate(std::string_view arg) {
  const bool shape = arg.size() == 10 && arg[4] == '-' && arg[7] == '-' &&
                     AllDigits(arg.substr(0, 4)) && AllDigits(arg.substr(5, 2)) &&
                     AllDigits(arg.substr(8, 2));
  if (!shape) {
    throw Rejection{"--date must be YYYY-MM-DD: " + Shown(arg)};
  }
  const int year = std::stoi(std::string(arg.substr(0, 4)));
  const int month = std::stoi(std::string(arg.substr(5, 2)));
  const int day = std::stoi(std::string(arg.substr(8, 2)));
  if (year < kFirstYear || year > kLastYear) {
    throw Rejection{"--date: the year must be from " + stations::YearRangeText(" to ") + ": " +
                    Shown(arg)};
  }
  if (month < 1 || month > 12 || day < 1 ||
      day > stations::DaysInMonth(month, stations::IsLeapYear(year))) {
    throw Rejection{"--date: no such day: " + Shown(arg)};
  }
  return {year, month, day};
}

// The value of an option given as "--name VALUE" or "--name=VALUE".
std::optional<std::string> OptionValue(const std::vector<std::string>& args, std::size_t& i,
                                       std::string_view name, std::string_view what) {
  const std::string& a = args[i];
  if (a == name) {
    if (i + 1 >= args.size()) {
      throw Rejection{std::string(name) + " needs a value: " + std::string(what)};
    }
    return args[++i];
  }
  if (a.size() > name.size() && a.compare(0, name.size(), name) == 0 && a[name.size()] == '=') {
    return a.substr(name.size() + 1);
  }
  return std::nullopt;
}

void SetOnce(std::optional<std::string>& slot, std::string value, std::string_view name) {
  if (slot) {
    throw Rejection{std::string(name) + " given more than once"};
  }
  slot = std::move(value);
}

void SetFlagOnce(bool& flag, std::string_view name) {
  if (flag) {
    throw Rejection{std::string(name) + " given more than once"};
  }
  flag = true;
}

Request ReadArguments(const std::vector<std::string>& args) {
  Request q;
  bool optionsEnded = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (optionsEnded || a.empty() || a[0] != '-' || a == "-") {
      q.positional.push_back(a);
    } else if (a == "--") {
      optionsEnded = true;
    } else if (a == "--help" || a == "-h") {
      // Of --help and --version the first given answers, as in GNU programs.
      q.help = !q.version;
    } else if (a == "--version" || a == "-V") {
      q.version = !q.help;
    } else if (a == "--list") {
      SetFlagOnce(q.list, "--list");
    } else if (a == "--utc") {
      SetFlagOnce(q.utc, "--utc");
    } else if (a == "--all") {
      SetFlagOnce(q.all, "--all");
    } else if (a == "--bom") {
      SetFlagOnce(q.bom, "--bom");
    } else if (a == "--seconds") {
      SetFlagOnce(q.seconds, "--seconds");
    } else if (auto f = OptionValue(args, i, "--format", "csv, table or json")) {
      if (q.format) {
        throw Rejection{"--format given more than once"};
      }
      if (*f == "csv") {
        q.format = Format::kCsv;
      } else if (*f == "table") {
        q.format = Format::kTable;
      } else if (*f == "json") {
        q.format = Format::kJson;
      } else {
        throw Rejection{"unknown format: " + Shown(*f) + " (csv, table or json)"};
      }
    } else if (auto h = OptionValue(args, i, "--horizon", HorizonNames())) {
      if (q.horizon) {
        throw Rejection{"--horizon given more than once"};
      }
      q.horizon = HorizonNamed(*h);
      if (!q.horizon) {
        throw Rejection{"unknown horizon: " + Shown(*h) + " (" + HorizonNames() + ")"};
      }
    } else if (auto t = OptionValue(args, i, "--twilight", TwilightNames())) {
      if (q.twilight) {
        throw Rejection{"--twilight given more than once"};
      }
      q.twilight = TwilightNamed(*t);
      if (!q.twilight) {
        throw Rejection{"unknown twilight: " + Shown(*t) + " (" + TwilightNames() + ")"};
      }
    } else if (auto e = OptionValue(args, i, "--ephemeris", EphemerisNames())) {
      if (q.ephemeris) {
        throw Rejection{"--ephemeris given more than once"};
      }
      q.ephemeris = EphemerisNamed(*e);
      if (!q.ephemeris) {
        throw Rejection{"unknown ephemeris: " + Shown(*e) + " (" + EphemerisNames() + ")"};
      }
    } else if (auto at = OptionValue(args, i, "--at", "LAT,LON")) {
      SetOnce(q.at, std::move(*at), "--at");
    } else if (auto date = OptionValue(args, i, "--date", "YYYY-MM-DD")) {
      SetOnce(q.date, std::move(*date), "--date");
    } else if (auto pdf = OptionValue(args, i, "--pdf", "a file name, or - for standard output")) {
      SetOnce(q.pdf, std::move(*pdf), "--pdf");
    } else if (auto zone = OptionValue(args, i, "--zone", "a time zone such as Europe/London")) {
      SetOnce(q.zone, std::move(*zone), "--zone");
    } else {
      throw Rejection{"unknown option: " + Shown(a) + " (see --help)"};
    }
  }
  return q;
}

// Rejects combinations that mean nothing, and a count of STATION and YEAR
// arguments that does not fit the options.
void CheckCombination(const Request& q) {
  if (q.list) {
    if (!q.positional.empty() || q.format || q.utc || q.all || q.at || q.date || q.pdf ||
        q.horizon || q.twilight || q.bom || q.zone || q.ephemeris || q.seconds) {
      throw Rejection{"--list takes no other arguments"};
    }
    return;
  }
  if (q.at && q.all) {
    throw Rejection{"--at and --all cannot be combined"};
  }
  if (q.zone && q.utc) {
    throw Rejection{"--zone and --utc cannot be combined: give one clock"};
  }
  if (q.zone && q.all) {
    throw Rejection{
        "--all writes the catalogue, which is Japan's, in JST or with --utc; --zone "
        "is for one place"};
  }
  if (q.pdf) {
    const char* other = q.all      ? "--all"
                        : q.date   ? "--date"
                        : q.format ? "--format"
                        : q.bom    ? "--bom"
                                   : nullptr;
    if (other != nullptr) {
      throw Rejection{std::string("--pdf prints the page of one place and year; it cannot be "
                                  "combined with ") +
                      other};
    }
  }
  // The printed page and its text form carry the station table's title
  // (EH=MSL+15) and two times a day.
  const char* pageForm = q.pdf ? "--pdf" : q.format == Format::kTable ? "--format table" : nullptr;
  if (pageForm != nullptr && q.horizon == Horizon::kObservatory) {
    throw Rejection{std::string(pageForm) +
                    " shows the station table's horizon; --horizon observatory is for CSV "
                    "and JSON"};
  }
  if (pageForm != nullptr && q.twilight) {
    throw Rejection{std::string(pageForm) +
                    " shows sunrise and sunset only; --twilight is for CSV and JSON"};
  }
  // The window and the page keep the model, and their columns hold HHMM.
  if (pageForm != nullptr && q.ephemeris == Ephemeris::kPrecise) {
    throw Rejection{std::string(pageForm) +
                    " shows the station table's model; --ephemeris precise is for CSV and JSON"};
  }
  if (pageForm != nullptr && q.seconds) {
    throw Rejection{std::string(pageForm) + " shows HHMM; --seconds is for CSV and JSON"};
  }
  if (q.bom && q.format && q.format != Format::kCsv) {
    throw Rejection{std::string("--bom is for CSV; ") +
                    (q.format == Format::kJson ? "JSON is written without a byte order mark"
                                               : "--format table writes none")};
  }
  if (q.format == Format::kTable && q.all) {
    throw Rejection{"--format table shows one place; --all writes CSV only"};
  }
  if (q.format == Format::kJson && q.all) {
    throw Rejection{"--format json shows one place; --all writes CSV only"};
  }
  if (q.format == Format::kTable && q.date) {
    throw Rejection{"--format table shows a whole year; give YEAR instead of --date"};
  }
  const bool needStation = !q.at && !q.all;
  const bool needYear = !q.date;
  const std::size_t want = (needStation ? 1 : 0) + (needYear ? 1 : 0);
  const std::size_t n = q.positional.size();
  if (n > want) {
    if (!needStation && n == want + 1) {
      throw Rejection{std::string(q.at ? "--at" : "--all") +
                      " takes the place of STATION: " + Shown(q.positional[0])};
    }
    if (!needYear && n == want + 1) {
      throw Rejection{"--date takes the place of YEAR: " + Shown(q.positional.back())};
    }
    throw Rejection{"too many arguments: " + Shown(q.positional[want]) + " (see --help)"};
  }
  if (n < want) {
    if (needStation && needYear) {
      throw Rejection{n == 0 ? "missing STATION and YEAR (see --help)"
                             : "missing YEAR (see --help)"};
    }
    throw Rejection{needStation ? "missing STATION (see --help)" : "missing YEAR (see --help)"};
  }
}

// The stream's failure, with the system's reason when errno has one.
[[noreturn]] void OutputFailed(int error) {
  throw WriteFailure{std::string("cannot write the output") +
                     (error != 0 ? std::string(": ") + std::strerror(error) : "")};
}

// out is checked once a piece is written, so that a full disk or a closed
// output ends the run at once instead of computing on for nothing.
void Emit(std::ostream& out, std::string_view bytes) {
  errno = 0;
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) {
    OutputFailed(errno);
  }
}

void Flush(std::ostream& out) {
  // A stream already failed keeps the errno of the write that failed.
  if (out) {
    errno = 0;
    out.flush();
  }
  if (!out) {
    OutputFailed(errno);
  }
}

// Where the times are computed: latitude and longitude as the model takes
// them, and what the table's title says of the place.
struct Where {
  float latitude = 0;
  float longitude = 0;
  std::string title;  // the title line after the year, see TitleOf
  const StationRecord* station = nullptr;
};

// The depressions a run takes its events at: sunrise and sunset at the
// horizon's, dawn and dusk at the twilight's when one is asked for.
struct Depressions {
  double horizonSine = solar::kHorizonSine;
  std::optional<double> twilightSine;
};

Depressions DepressionsOf(const Request& q) {
  Depressions d;
  d.horizonSine = SineOf(q.horizon.value_or(Horizon::kStation));
  if (q.twilight) {
    d.twilightSine = SineOf(*q.twilight);
  }
  return d;
}

// One day's events: sunrise and sunset, and dawn and dusk (as the sunrise
// and sunset of the twilight's depression) when asked for.
struct DayEvents {
  solar::DayTimes times;
  solar::DayTimes twilight;

  DayTexts Texts() const {
    return {times.sunrise, times.sunset, twilight.sunrise, twilight.sunset};
  }
};

DayEvents EventsOn(const solar::Coef& coef, const CivilDate& date, const stations::StationState& s,
                   const Depressions& depressions) {
  const auto on = [&](double sine) {
    return solar::CalsunriseSunset(
        coef, static_cast<std::int16_t>(date.year), static_cast<std::int16_t>(date.month),
        static_cast<std::int16_t>(date.day), s.latitude, s.longitude, sine);
  };
  DayEvents e{on(depressions.horizonSine), {}};
  if (depressions.twilightSine) {
    e.twilight = on(*depressions.twilightSine);
  }
  return e;
}

// The annual tables of a year: the events at the horizon, and the twilight's
// when asked for.
struct YearTables {
  stations::AnnualTable times;
  std::optional<stations::AnnualTable> twilight;

  const stations::AnnualTable* Twilight() const { return twilight ? &*twilight : nullptr; }
};

YearTables TablesOf(const solar::Coef& coef, int year, const stations::StationState& s,
                    const Depressions& depressions) {
  YearTables t{stations::ComputeAnnualTable(coef, year, s.latitude, s.longitude, nullptr,
                                            depressions.horizonSine),
               std::nullopt};
  if (depressions.twilightSine) {
    t.twilight = stations::ComputeAnnualTable(coef, year, s.latitude, s.longitude, nullptr,
                                              *depressions.twilightSine);
  }
  return t;
}

std::string TitleOf(const Where& w, const stations::StationState& s, int year, bool utc) {
  const std::string yearText = std::to_string(year);
  std::string title;
  if (w.station != nullptr) {
    title = stations::TitleLine({yearText, s.Icao, w.station->Name, s.LatText, s.LonText,
                                 stations::TextOfSingle(s.Elev),
                                 stations::HeightDifferenceText(s.Elev)});
  } else {
    title = stations::PlaceTitleLine(yearText, s.LatText, s.LonText);
  }
  return utc ? stations::UtcTitleLine(title) : title;
}

JsonHeader JsonHeaderOf(const Request& q, const Where& w, const stations::StationState& s,
                        int year) {
  JsonHeader h;
  h.place.latitude = s.latitude;
  h.place.longitude = s.longitude;
  h.place.latText = s.LatText;
  h.place.lonText = s.LonText;
  if (w.station != nullptr) {
    h.place.station = w.station->Name;
    h.place.indicator = w.station->Indicator;
    h.place.elevationFt = s.Elev;
  }
  h.year = year;
  h.horizon = q.horizon.value_or(Horizon::kStation);
  h.twilight = q.twilight;
  h.times = Times{q.utc};
  h.ephemeris = q.ephemeris.value_or(Ephemeris::kModel);
  return h;
}

// The CSV's first bytes: the byte order mark when asked for, and the header.
std::string CsvStart(const Request& q) {
  return zones::CsvStart(q.bom, q.all, q.twilight.has_value());
}

zones::Depressions ZoneDepressionsOf(const Depressions& d) {
  return {d.horizonSine, d.twilightSine};
}

zones::Resolution ResolutionOf(const Request& q) {
  return q.seconds ? zones::Resolution::kSecond : zones::Resolution::kMinute;
}

bool Precise(const Request& q) {
  return q.ephemeris == Ephemeris::kPrecise;
}

zones::PreciseHorizons PreciseHorizonsOf(const Request& q) {
  zones::PreciseHorizons h;
  h.horizon = PreciseOf(q.horizon.value_or(Horizon::kStation));
  if (q.twilight) {
    h.twilight = PreciseOf(*q.twilight);
  }
  return h;
}

// The own days of span and zones::kDaysAround on either side by the
// precise ephemeris, on track, which covers them (zones::PreciseTrack).
std::vector<zones::OwnDay> PreciseDaysAround(const ephemeris::SunTrack& track, const Request& q,
                                             const stations::StationState& s, const Span& span) {
  const std::chrono::days around(zones::kDaysAround);
  return zones::PreciseDays(track, s.latitude, s.longitude, PreciseHorizonsOf(q),
                            span.first - around, span.last + around);
}

ephemeris::SunTrack PreciseTrackAround(const Span& span) {
  const std::chrono::days around(zones::kDaysAround);
  return zones::PreciseTrack(span.first - around, span.last + around);
}

// The own days of span and those around it by the run's ephemeris.
std::vector<zones::OwnDay> OwnDaysOf(const Request& q, const solar::Coef& coef,
                                     const stations::StationState& s,
                                     const Depressions& depressions, const Span& span) {
  if (Precise(q)) {
    return PreciseDaysAround(PreciseTrackAround(span), q, s, span);
  }
  return OwnDaysAround(coef, s.latitude, s.longitude, ZoneDepressionsOf(depressions), span);
}

// How a run on a clock writes its times, and what its JSON calls them.
struct OnClockWriting {
  ClockWriting how = ClockWriting::kLocalTimes;
  std::string_view timeScale;
  bool offsets = false;  // each time's offset in JSON: with --zone
};

// A place's days on a clock: the JST dates (of a station, or of a place
// inside the JST day) for the precise ephemeris or --seconds, with --utc
// their UTC instants; the UTC dates for a place outside the JST day with
// --utc; or the dates of --zone's clock.
void WriteOnClock(const Request& q, const Where& w, const stations::StationState& s,
                  const Span& span, const std::vector<zones::OwnDay>& own,
                  const zones::Clock& clock, const OnClockWriting& writing, std::ostream& out) {
  const zones::Resolution resolution = ResolutionOf(q);
  const std::vector<zones::ClockDay> days =
      zones::DaysOnClock(own, clock, span.first, span.last, resolution);
  const Format format = q.format.value_or(Format::kCsv);
  if (format == Format::kCsv) {
    std::string buf = CsvStart(q);
    zones::AppendClockRows(buf, "", days, q.twilight.has_value(), writing.how, resolution);
    Emit(out, buf);
  } else if (format == Format::kJson) {
    Emit(out, JsonDocumentOnClock(JsonHeaderOf(q, w, s, span.year), writing.timeScale, days,
                                  writing.how, writing.offsets, resolution));
  } else {
    std::ostringstream text;
    WriteNotedAnnualText(text,
                         stations::ClockTitleLine(TitleOf(w, s, span.year, false), clock.Name()),
                         zones::ClockNote(days, clock), zones::ClockTable(days, span.year));
    Emit(out, text.str());
  }
}

void RunOnePlace(const Request& q, std::ostream& out) {
  Where w;
  stations::StationState s;
  if (q.at) {
    const Place p = ParsePlace(*q.at);
    s.latitude = p.latitude;
    s.longitude = p.longitude;
    s.LatText = p.latText;
    s.LonText = p.lonText;
  } else {
    w.station = &ResolveStation(q.positional[0]);
    s = stations::SelectedStation(w.station->Name);
  }
  const std::unique_ptr<zones::Clock> zone = q.zone ? ClockNamed(*q.zone) : nullptr;
  const Times times{q.utc};
  const Format format = q.format.value_or(Format::kCsv);
  const Depressions depressions = DepressionsOf(q);
  const solar::Coef coef = solar::Coef::Load();
  std::optional<CivilDate> date;
  if (q.date) {
    date = ParseDate(*q.date);
  }
  const Span span = date ? DateSpan(date->year, date->month, date->day)
                         : YearSpan(ParseYear(q.positional.back()));
  // A station of the catalogue lies in Japan: its times fall on their JST
  // dates, and its JST and UTC output is the model's texts as ever. For a
  // place the whole year decides, so that a date's line is always the one
  // of its year. The precise ephemeris and --seconds write from the own
  // days, on the JST clock where the place's times fit its days.
  const bool station = w.station != nullptr;
  const bool fromOwnDays = zone || Precise(q) || q.seconds;
  std::vector<zones::OwnDay> own;
  bool fitsJst = station;
  if (fromOwnDays || !station) {
    const Span days = station ? span : YearSpan(span.year);
    own = OwnDaysOf(q, coef, s, depressions, days);
    fitsJst = fitsJst || FitsJstDay(own, days);
  }
  if (fromOwnDays || !fitsJst) {
    if (!zone && !fitsJst && !q.utc) {
      throw Rejection{kOutsideJstDay};
    }
    OnClockWriting writing;
    const zones::Clock* clock = &zones::JstClock();
    if (zone) {
      clock = zone.get();
      writing = {ClockWriting::kLocalTimes, zone->Name(), true};
    } else if (!fitsJst) {
      clock = &zones::UtcClock();
      writing = {ClockWriting::kUtcInstants, "UTC", false};
    } else {
      writing = {q.utc ? ClockWriting::kUtcInstants : ClockWriting::kLocalTimes,
                 q.utc ? "UTC" : "JST", false};
    }
    WriteOnClock(q, w, s, span, own, *clock, writing, out);
    return;
  }
  if (date) {
    const DayEvents e = EventsOn(coef, *date, s, depressions);
    if (format == Format::kJson) {
      Emit(out, JsonDocument(JsonHeaderOf(q, w, s, date->year), {{*date, e.Texts()}}));
      return;
    }
    std::string buf = CsvStart(q);
    zones::AppendDayRow(buf, "", *date, e.Texts(), times);
    Emit(out, buf);
    return;
  }
  const int year = span.year;
  const YearTables tables = TablesOf(coef, year, s, depressions);
  if (format == Format::kCsv) {
    std::string buf = CsvStart(q);
    zones::AppendYearRows(buf, "", tables.times, tables.Twilight(), year, times);
    Emit(out, buf);
  } else if (format == Format::kJson) {
    Emit(out, JsonDocument(JsonHeaderOf(q, w, s, year),
                           DaysOfYear(tables.times, tables.Twilight(), year)));
  } else {
    WriteAnnualText(out, TitleOf(w, s, year, q.utc), tables.times, times);
  }
}

void RunAll(const Request& q, std::ostream& out) {
  const std::optional<CivilDate> date =
      q.date ? std::optional<CivilDate>(ParseDate(*q.date)) : std::nullopt;
  const int year = date ? date->year : ParseYear(q.positional.back());
  const Times times{q.utc};
  const Depressions depressions = DepressionsOf(q);
  const solar::Coef coef = solar::Coef::Load();
  const Span span = date ? DateSpan(date->year, date->month, date->day) : YearSpan(year);
  // The catalogue's days on the JST clock, for the precise ephemeris (one
  // track for every station) and for --seconds.
  const bool fromOwnDays = Precise(q) || q.seconds;
  const std::optional<ephemeris::SunTrack> track =
      Precise(q) ? std::optional<ephemeris::SunTrack>(PreciseTrackAround(span)) : std::nullopt;
  const ClockWriting how = q.utc ? ClockWriting::kUtcInstants : ClockWriting::kLocalTimes;
  Emit(out, CsvStart(q));
  std::string buf;
  std::string prefix;
  for (const StationRecord& r : stations::StationCatalogue()) {
    const stations::StationState s = stations::SelectedStation(r.Name);
    prefix.assign(r.Name).append(",").append(r.Indicator).append(",");
    buf.clear();
    if (fromOwnDays) {
      const std::vector<zones::OwnDay> own =
          track
              ? PreciseDaysAround(*track, q, s, span)
              : OwnDaysAround(coef, s.latitude, s.longitude, ZoneDepressionsOf(depressions), span);
      zones::AppendClockRows(
          buf, prefix,
          zones::DaysOnClock(own, zones::JstClock(), span.first, span.last, ResolutionOf(q)),
          q.twilight.has_value(), how, ResolutionOf(q));
    } else if (date) {
      zones::AppendDayRow(buf, prefix, *date, EventsOn(coef, *date, s, depressions).Texts(), times);
    } else {
      const YearTables tables = TablesOf(coef, year, s, depressions);
      zones::AppendYearRows(buf, prefix, tables.times, tables.Twilight(), year, times);
    }
    Emit(out, buf);
  }
}

void RunPdf(const Request& q, std::ostream& out, const PagePdfMaker& maker) {
  if (!maker) {
    throw Rejection{
        "--pdf is not available: this minasera-table was built without the "
        "window and printing (MINASERA_GUI=OFF)"};
  }
  PageRequest page;
  if (q.at) {
    ParsePlace(*q.at);  // a bad place is refused here, before the page maker
    page.at = *q.at;
  } else {
    page.station = ResolveStation(q.positional[0]).Name;
  }
  page.year = ParseYear(q.positional.back());
  page.utc = q.utc;
  if (q.zone) {
    page.zone = ClockNamed(*q.zone)->Name();
  } else if (q.at && !q.utc) {
    const Place p = ParsePlace(*q.at);
    const Span span = YearSpan(page.year);
    if (!FitsJstDay(OwnDaysAround(solar::Coef::Load(), p.latitude, p.longitude,
                                  {solar::kHorizonSine, std::nullopt}, span),
                    span)) {
      throw Rejection{kOutsideJstDay};
    }
  }
  const bool toStdout = *q.pdf == "-";
  if (q.pdf->empty()) {
    throw Rejection{"--pdf needs a file name, or - for standard output"};
  }
  std::optional<OutputFile> file;
  if (!toStdout) {
    file.emplace(*q.pdf);  // a bad path is refused before any work, and touched after it
  }
  std::string pdf;
  std::string error;
  if (!maker(page, &pdf, &error)) {
    throw WriteFailure{"cannot make the PDF page: " + error};
  }
  if (toStdout) {
    Emit(out, pdf);
    return;
  }
  if (const std::string failure = file->Commit(pdf); !failure.empty()) {
    throw WriteFailure{failure};
  }
}

int Run(const std::vector<std::string>& args, std::ostream& out, const PagePdfMaker& pdf) {
  const Request q = ReadArguments(args);
  if (q.help) {
    out << Usage();
  } else if (q.version) {
    out << kVersionLine;
  } else {
    CheckCombination(q);
    if (q.list) {
      WriteList(out);
    } else if (q.pdf) {
      RunPdf(q, out, pdf);
    } else if (q.all) {
      RunAll(q, out);
    } else {
      RunOnePlace(q, out);
    }
  }
  Flush(out);
  return kExitOk;
}

}  // namespace

int RunTableTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                 const PagePdfMaker& pdf) {
  try {
    return Run(args, out, pdf);
  } catch (const Rejection& r) {
    err << "minasera-table: " << r.message << '\n';
    return kExitUsage;
  } catch (const WriteFailure& f) {
    err << "minasera-table: " << f.message << '\n';
  } catch (const std::exception& e) {
    err << "minasera-table: internal error: " << Shown(e.what()) << '\n';
  } catch (...) {
    err << "minasera-table: internal error\n";
  }
  return kExitFailure;
}

}  // namespace minasera::tools
