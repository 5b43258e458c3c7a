// A place-year on its own zone against the same place-year in JST, through
// minasera-table's own entry point into memory: the place and year read,
// the model's 730 events and the CSV written; with --zone also the days
// around the year, each event's UTC instant, the zone's offset at each
// moment and the clock's dates. Goal: the zone at most 1.5 times JST.
#include <benchmark/benchmark.h>

#include <sstream>
#include <string>
#include <vector>

#include "tools/table/table_tool.h"

namespace {

void Run(benchmark::State& state, const std::vector<std::string>& args) {
  for (auto _ : state) {
    std::ostringstream out, err;
    const int status = minasera::tools::RunTableTool(args, out, err);
    if (status != 0) {
      state.SkipWithError(err.str().c_str());
      break;
    }
    benchmark::DoNotOptimize(out.str().size());
  }
}

// Tokyo's coordinates, whose times fall inside the JST day, so that both
// forms write the same times.
void BM_PlaceYearJst(benchmark::State& state) {
  Run(state, {"--at", "35.5533,139.7811", "2026"});
}
BENCHMARK(BM_PlaceYearJst);

void BM_PlaceYearZone(benchmark::State& state) {
  Run(state, {"--zone", "Asia/Tokyo", "--at", "35.5533,139.7811", "2026"});
}
BENCHMARK(BM_PlaceYearZone);

// A zone with summer time, at its own place.
void BM_PlaceYearZoneLondon(benchmark::State& state) {
  Run(state, {"--zone", "Europe/London", "--at", "51.4775,-0.4614", "2026"});
}
BENCHMARK(BM_PlaceYearZoneLondon);

// A catalogue station in JST, which needs no instants at all.
void BM_StationYearJst(benchmark::State& state) {
  Run(state, {"RJTT", "2026"});
}
BENCHMARK(BM_StationYearJst);

}  // namespace
