#include "zones/tz_clock.h"

#include <cctz/time_zone.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace minasera::zones {

namespace {

class TzClock final : public Clock {
 public:
  TzClock(std::string name, cctz::time_zone zone) : name_(std::move(name)), zone_(zone) {}
  std::string_view Name() const override { return name_; }
  std::chrono::seconds OffsetAt(Instant at) const override {
    return std::chrono::seconds(zone_
                                    .lookup(std::chrono::time_point_cast<std::chrono::seconds>(
                                        std::chrono::floor<std::chrono::seconds>(at)))
                                    .offset);
  }

 private:
  std::string name_;
  cctz::time_zone zone_;
};

bool NameCharacter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '/' ||
         c == '_' || c == '+' || c == '-';
}

bool IsZoneName(std::string_view name) {
  if (name.empty() || name.size() > 64 || name.front() == '/' || name.back() == '/') {
    return false;
  }
  for (std::size_t i = 0; i < name.size(); ++i) {
    if (!NameCharacter(name[i]) || (name[i] == '/' && name[i + 1] == '/')) {
      return false;
    }
  }
  return true;
}

std::string Folded(std::string_view s) {
  std::string f(s);
  for (char& c : f) {
    if (c >= 'A' && c <= 'Z') {
      c = static_cast<char>(c - 'A' + 'a');
    }
  }
  return f;
}

std::string ZoneDirectory() {
  const char* dir = std::getenv("TZDIR");
  return dir != nullptr && *dir != '\0' ? dir : "/usr/share/zoneinfo";
}

// A zone or link of the database's own list (tzdata.zi: "Z NAME ..." and
// "L TARGET NAME") whose name is name but for case.
std::string SameButCase(std::string_view name) {
  std::ifstream list(ZoneDirectory() + "/tzdata.zi");
  const std::string want = Folded(name);
  std::string line;
  while (std::getline(list, line)) {
    std::istringstream words(line);
    std::string kind, a, b;
    words >> kind >> a >> b;
    const std::string& candidate = kind == "Z" ? a : kind == "L" ? b : kind;
    if ((kind == "Z" || kind == "L") && Folded(candidate) == want) {
      return candidate;
    }
  }
  return {};
}

}  // namespace

ClockLookup FindClock(std::string_view name) {
  ClockLookup r;
  const FixedOffsetText fixed = ReadFixedOffset(name);
  if (fixed.shaped) {
    r.offsetOutOfRange = !fixed.inRange;
    if (fixed.clock) {
      r.clock = std::make_unique<FixedClock>(*fixed.clock);
    }
    return r;
  }
  cctz::time_zone zone;
  // cctz also reads "localtime" and "Fixed/..." names of its own, which are
  // no names of the database.
  const bool own = name == "localtime" || name.substr(0, 6) == "Fixed/";
  if (IsZoneName(name) && !own && cctz::load_time_zone(std::string(name), &zone)) {
    r.clock = std::make_unique<TzClock>(std::string(name), zone);
    return r;
  }
  if (IsZoneName(name)) {
    r.suggestion = SameButCase(name);
  }
  return r;
}

}  // namespace minasera::zones
