// Answers questions to the ephemeris library, one a line on standard input,
// for the tests that set it beside other ephemerides computed at test time:
//   altitude LAT LON T [DELTA_T]    the sun's centre: altitude (degrees) and
//                                   distance (au) at the POSIX instant T
//   events LAT LON START END HORIZON [DELTA_T]
//                                   the rise and set of the day [START, END)
//                                   at observatory, station, civil, nautical
//                                   or astronomical: "rise set", each an
//                                   instant or "up" / "down"
//   deltat YEAR                     Delta T (s) at the decimal year
// DELTA_T, seconds, replaces the Delta T model for that answer.
#include <cstdio>
#include <iostream>
#include <map>
#include <sstream>
#include <string>

#include "ephemeris/conventions.h"
#include "ephemeris/delta_t.h"
#include "ephemeris/events.h"
#include "ephemeris/geocentric_sun.h"
#include "ephemeris/site.h"
#include "ephemeris/sun_track.h"

namespace {

using namespace minasera::ephemeris;

std::string Text(const Event& e) {
  if (e.outcome == Outcome::kUp) {
    return "up";
  }
  if (e.outcome == Outcome::kDown) {
    return "down";
  }
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.4f", e.when);
  return buf;
}

const std::map<std::string, EventHorizon> kHorizons = {
    {"observatory", kObservatoryHorizon},
    {"station", kStationHorizon},
    {"civil", kCivilTwilight},
    {"nautical", kNauticalTwilight},
    {"astronomical", kAstronomicalTwilight},
};

std::string Answer(const std::string& line) {
  std::istringstream in(line);
  std::string what;
  in >> what;
  char buf[128];
  if (what == "altitude") {
    double lat = 0, lon = 0, t = 0, deltaT = 0;
    in >> lat >> lon >> t;
    const bool own = static_cast<bool>(in >> deltaT);
    const GeocentricSun sun =
        own ? ApparentGeocentricSun(t, [deltaT](UtcSeconds) { return deltaT; })
            : ApparentGeocentricSun(t);
    const SunSeen seen = Site(lat, lon).See(sun, t);
    std::snprintf(buf, sizeof buf, "%.10f %.12f", seen.altitude / kRadiansPerDegree, seen.distance);
    return buf;
  }
  if (what == "events") {
    double lat = 0, lon = 0, start = 0, end = 0, deltaT = 0;
    std::string horizon;
    in >> lat >> lon >> start >> end >> horizon;
    const bool own = static_cast<bool>(in >> deltaT);
    const SunTrack track = own ? SunTrack(start - kSearchMargin, end + kSearchMargin,
                                          [deltaT](UtcSeconds) { return deltaT; })
                               : SunTrack(start - kSearchMargin, end + kSearchMargin);
    const DayEvents day = FindDayEvents(track, Site(lat, lon), kHorizons.at(horizon), start, end);
    return Text(day.rise) + " " + Text(day.set);
  }
  if (what == "deltat") {
    double year = 0;
    in >> year;
    std::snprintf(buf, sizeof buf, "%.6f", DeltaTSeconds(year));
    return buf;
  }
  return "unknown question: " + line;
}

}  // namespace

int main() {
  std::string line;
  while (std::getline(std::cin, line)) {
    std::cout << Answer(line) << '\n';
  }
  return std::cout.flush() ? 0 : 1;
}
