// The precise ephemeris's station-year against the model's: the events of
// every JST day of a year at one place, and the whole catalogue.
#include <benchmark/benchmark.h>

#include <vector>

#include "ephemeris/conventions.h"
#include "ephemeris/events.h"
#include "ephemeris/instant.h"
#include "ephemeris/site.h"
#include "ephemeris/sun_track.h"
#include "solar/coef.h"
#include "solar/constants.h"
#include "stations/annual_table.h"
#include "stations/catalogue.h"
#include "stations/selection.h"

namespace {

using namespace minasera;
using ephemeris::kSearchMargin;
using ephemeris::kSecondsPerDay;

constexpr int kYear = 2026;

struct Place {
  float lat, lon;
};

Place PlaceOf(std::string_view name) {
  const stations::StationState s = stations::SelectedStation(name);
  return {s.latitude, s.longitude};
}

// 0h JST of 1 January, and the year's 365 days.
const double kFirstDay = ephemeris::UtcMidnight(kYear, 1, 1) - 9 * 3600;
constexpr int kDays = 365;

ephemeris::SunTrack YearTrack() {
  return ephemeris::SunTrack(kFirstDay - kSearchMargin,
                             kFirstDay + kDays * kSecondsPerDay + kSearchMargin);
}

double YearOfEvents(const ephemeris::SunTrack& track, const Place& p) {
  const ephemeris::Site site(p.lat, p.lon);
  double sum = 0;
  for (int d = 0; d < kDays; ++d) {
    const double start = kFirstDay + d * kSecondsPerDay;
    const ephemeris::DayEvents e = ephemeris::FindDayEvents(
        track, site, ephemeris::kObservatoryHorizon, start, start + kSecondsPerDay);
    sum += e.rise.when + e.set.when;
  }
  return sum;
}

// The whole cost of one place's year: the year's track (366 full ERFA
// evaluations of the geocentric sun) and 730 events.
void BM_PreciseStationYear(benchmark::State& state) {
  const Place p = PlaceOf("東京(羽田)");
  for (auto _ : state) {
    const ephemeris::SunTrack track = YearTrack();
    benchmark::DoNotOptimize(YearOfEvents(track, p));
  }
  state.SetItemsProcessed(state.iterations() * 2 * kDays);
}
BENCHMARK(BM_PreciseStationYear)->Unit(benchmark::kMillisecond);

// Its two parts: the track alone, and the events on a track made once.
void BM_PreciseYearTrack(benchmark::State& state) {
  for (auto _ : state) {
    ephemeris::SunTrack track = YearTrack();
    benchmark::DoNotOptimize(track);
  }
}
BENCHMARK(BM_PreciseYearTrack)->Unit(benchmark::kMillisecond);

void BM_PreciseStationYearOnATrack(benchmark::State& state) {
  const Place p = PlaceOf("東京(羽田)");
  const ephemeris::SunTrack track = YearTrack();
  for (auto _ : state) {
    benchmark::DoNotOptimize(YearOfEvents(track, p));
  }
  state.SetItemsProcessed(state.iterations() * 2 * kDays);
}
BENCHMARK(BM_PreciseStationYearOnATrack)->Unit(benchmark::kMillisecond);

// The model's station-year at the same convention's horizon.
void BM_ModelStationYear(benchmark::State& state) {
  const solar::Coef coef = solar::Coef::Load();
  const Place p = PlaceOf("東京(羽田)");
  for (auto _ : state) {
    stations::AnnualTable t = stations::ComputeAnnualTable(coef, kYear, p.lat, p.lon, nullptr,
                                                           solar::kObservatoryHorizonSine);
    benchmark::DoNotOptimize(t);
  }
  state.SetItemsProcessed(state.iterations() * 2 * kDays);
}
BENCHMARK(BM_ModelStationYear)->Unit(benchmark::kMillisecond);

// Every station of the catalogue for the year, on one shared track, as
// --all takes them.
void BM_PreciseAllStations(benchmark::State& state) {
  std::vector<Place> places;
  for (const stations::StationRecord& r : stations::StationCatalogue()) {
    places.push_back(PlaceOf(r.Name));
  }
  for (auto _ : state) {
    const ephemeris::SunTrack track = YearTrack();
    double sum = 0;
    for (const Place& p : places) {
      sum += YearOfEvents(track, p);
    }
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * static_cast<long>(places.size()) * 2 * kDays);
}
BENCHMARK(BM_PreciseAllStations)->Unit(benchmark::kMillisecond);

}  // namespace
