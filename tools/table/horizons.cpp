#include "tools/table/horizons.h"

#include <array>

#include "ephemeris/conventions.h"
#include "solar/constants.h"

namespace minasera::tools {

namespace {

struct HorizonRow {
  Horizon horizon;
  std::string_view name;
  double sine;
  ephemeris::EventHorizon precise;
};
constexpr std::array<HorizonRow, 2> kHorizons = {{
    {Horizon::kStation, "station", solar::kHorizonSine, ephemeris::kStationHorizon},
    {Horizon::kObservatory, "observatory", solar::kObservatoryHorizonSine,
     ephemeris::kObservatoryHorizon},
}};

struct TwilightRow {
  Twilight twilight;
  std::string_view name;
  double sine;
  ephemeris::EventHorizon precise;
};
constexpr std::array<TwilightRow, 3> kTwilights = {{
    {Twilight::kCivil, "civil", solar::kCivilTwilightSine, ephemeris::kCivilTwilight},
    {Twilight::kNautical, "nautical", solar::kNauticalTwilightSine, ephemeris::kNauticalTwilight},
    {Twilight::kAstronomical, "astronomical", solar::kAstronomicalTwilightSine,
     ephemeris::kAstronomicalTwilight},
}};

struct EphemerisRow {
  Ephemeris ephemeris;
  std::string_view name;
};
constexpr std::array<EphemerisRow, 2> kEphemerides = {{
    {Ephemeris::kModel, "model"},
    {Ephemeris::kPrecise, "precise"},
}};

// NameOf and SineOf index the rows by the enumerator.
template <typename Rows>
constexpr bool InEnumeratorOrder(const Rows& rows, auto key) {
  for (std::size_t i = 0; i < rows.size(); ++i) {
    if (static_cast<std::size_t>(key(rows[i])) != i) {
      return false;
    }
  }
  return true;
}
static_assert(InEnumeratorOrder(kHorizons, [](const HorizonRow& r) { return r.horizon; }));
static_assert(InEnumeratorOrder(kTwilights, [](const TwilightRow& r) { return r.twilight; }));
static_assert(InEnumeratorOrder(kEphemerides, [](const EphemerisRow& r) { return r.ephemeris; }));

// "a or b", "a, b or c".
template <typename Rows>
std::string NamesOf(const Rows& rows) {
  std::string names;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    names += i == 0 ? "" : (i + 1 == rows.size() ? " or " : ", ");
    names += rows[i].name;
  }
  return names;
}

}  // namespace

std::optional<Horizon> HorizonNamed(std::string_view name) {
  for (const HorizonRow& row : kHorizons) {
    if (row.name == name) {
      return row.horizon;
    }
  }
  return std::nullopt;
}

std::optional<Twilight> TwilightNamed(std::string_view name) {
  for (const TwilightRow& row : kTwilights) {
    if (row.name == name) {
      return row.twilight;
    }
  }
  return std::nullopt;
}

std::optional<Ephemeris> EphemerisNamed(std::string_view name) {
  for (const EphemerisRow& row : kEphemerides) {
    if (row.name == name) {
      return row.ephemeris;
    }
  }
  return std::nullopt;
}

std::string_view NameOf(Ephemeris ephemeris) {
  return kEphemerides[static_cast<std::size_t>(ephemeris)].name;
}

const std::string& EphemerisNames() {
  static const std::string names = NamesOf(kEphemerides);
  return names;
}

std::string_view NameOf(Horizon horizon) {
  return kHorizons[static_cast<std::size_t>(horizon)].name;
}

std::string_view NameOf(Twilight twilight) {
  return kTwilights[static_cast<std::size_t>(twilight)].name;
}

const std::string& HorizonNames() {
  static const std::string names = NamesOf(kHorizons);
  return names;
}

const std::string& TwilightNames() {
  static const std::string names = NamesOf(kTwilights);
  return names;
}

double SineOf(Horizon horizon) {
  return kHorizons[static_cast<std::size_t>(horizon)].sine;
}

double SineOf(Twilight twilight) {
  return kTwilights[static_cast<std::size_t>(twilight)].sine;
}

ephemeris::EventHorizon PreciseOf(Horizon horizon) {
  return kHorizons[static_cast<std::size_t>(horizon)].precise;
}

ephemeris::EventHorizon PreciseOf(Twilight twilight) {
  return kTwilights[static_cast<std::size_t>(twilight)].precise;
}

}  // namespace minasera::tools
