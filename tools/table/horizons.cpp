#include "tools/table/horizons.h"

#include <array>

#include "solar/constants.h"

namespace minasera::tools {

namespace {

struct HorizonRow {
  Horizon horizon;
  std::string_view name;
  double sine;
};
constexpr std::array<HorizonRow, 2> kHorizons = {{
    {Horizon::kStation, "station", solar::kHorizonSine},
    {Horizon::kObservatory, "observatory", solar::kObservatoryHorizonSine},
}};

struct TwilightRow {
  Twilight twilight;
  std::string_view name;
  double sine;
};
constexpr std::array<TwilightRow, 3> kTwilights = {{
    {Twilight::kCivil, "civil", solar::kCivilTwilightSine},
    {Twilight::kNautical, "nautical", solar::kNauticalTwilightSine},
    {Twilight::kAstronomical, "astronomical", solar::kAstronomicalTwilightSine},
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

}  // namespace minasera::tools
