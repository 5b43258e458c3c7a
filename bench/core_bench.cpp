// Cost of the computation against its floor: the transcendental calls the
// model makes per event, run alone in the same order.
#include <benchmark/benchmark.h>

#include <array>
#include <cmath>

#include "solar/coef.h"
#include "solar/constants.h"
#include "solar/sunrise.h"
#include "stations/annual_table.h"
#include "stations/catalogue.h"
#include "stations/selection.h"

#include "floor_event.h"

namespace {

using namespace minasera;

struct Place {
  float lat, lon;
};

Place PlaceOf(std::string_view name) {
  stations::StationState s;
  stations::SelectStation(name, s);
  stations::CoordinateStep(s);
  return {s.latitude, s.longitude};
}

void BM_Calsunrise(benchmark::State& state) {
  const solar::Coef coef = solar::Coef::Load();
  const Place p = PlaceOf("東京(羽田)");
  std::int16_t day = 1;
  for (auto _ : state) {
    benchmark::DoNotOptimize(solar::Calsunrise(coef, 2013, 6, day, p.lat, p.lon));
    day = static_cast<std::int16_t>(day % 28 + 1);
  }
}
BENCHMARK(BM_Calsunrise);

void BM_StationYear(benchmark::State& state) {
  const solar::Coef coef = solar::Coef::Load();
  const Place p = PlaceOf("東京(羽田)");
  for (auto _ : state) {
    stations::AnnualTable t = stations::ComputeAnnualTable(coef, 2013, p.lat, p.lon);
    benchmark::DoNotOptimize(t);
  }
  state.SetItemsProcessed(state.iterations() * 730);
}
BENCHMARK(BM_StationYear);

void BM_TranscendentalFloorStationYear(benchmark::State& state) {
  const solar::Coef coef = solar::Coef::Load();
  const Place p = PlaceOf("東京(羽田)");
  for (auto _ : state) {
    double acc = 0;
    for (int e = 0; e < 730; ++e) {
      acc += bench::FloorEvent(coef, 38.0 + e * 0.00137, p.lat + e * 1e-4);
    }
    benchmark::DoNotOptimize(acc);
  }
  state.SetItemsProcessed(state.iterations() * 730);
}
BENCHMARK(BM_TranscendentalFloorStationYear);

// The station-year takes each day's two events side by side; this floor
// does the same with its calls, so the ratio against it shows what is left
// of the model's own arithmetic once both sides overlap alike.
void BM_TranscendentalFloorPairedStationYear(benchmark::State& state) {
  const solar::Coef coef = solar::Coef::Load();
  const Place p = PlaceOf("東京(羽田)");
  for (auto _ : state) {
    double acc = 0;
    for (int e = 0; e < 730; e += 2) {
      const std::array<double, 2> r =
          bench::FloorEventPair(coef, {38.0 + e * 0.00137, 38.0 + (e + 1) * 0.00137},
                                {p.lat + e * 1e-4, p.lat + (e + 1) * 1e-4});
      acc += r[0] + r[1];
    }
    benchmark::DoNotOptimize(acc);
  }
  state.SetItemsProcessed(state.iterations() * 730);
}
BENCHMARK(BM_TranscendentalFloorPairedStationYear);

void BM_AllStationsOneYear(benchmark::State& state) {
  const solar::Coef coef = solar::Coef::Load();
  for (auto _ : state) {
    for (const stations::StationRecord& r : stations::StationCatalogue()) {
      const Place p = PlaceOf(r.Name);
      stations::AnnualTable t = stations::ComputeAnnualTable(coef, 2013, p.lat, p.lon);
      benchmark::DoNotOptimize(t);
    }
  }
}
BENCHMARK(BM_AllStationsOneYear)->Unit(benchmark::kMillisecond);

}  // namespace
