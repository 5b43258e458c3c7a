// The station-year of BM_StationYear (bench/core_bench.cpp): 東京(羽田),
// 2013, the 730 events into an annual table, compiled with emscripten and
// run under node, so that the module's figure stands beside the native one.
//   node station_year_bench.js [REPETITIONS]
// Prints the median of the repetitions (each one second of station-years)
// in microseconds per station-year.
#include <emscripten/emscripten.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "solar/coef.h"
#include "stations/annual_table.h"
#include "stations/selection.h"

int main(int argc, char** argv) {
  using namespace minasera;
  const int repetitions = argc > 1 ? std::atoi(argv[1]) : 9;
  const solar::Coef coef = solar::Coef::Load();
  const stations::StationState s = stations::SelectedStation("東京(羽田)");
  std::vector<double> perYear;
  volatile std::size_t sink = 0;
  for (int rep = 0; rep < repetitions; ++rep) {
    const double start = emscripten_get_now();
    int n = 0;
    while (emscripten_get_now() - start < 1000) {
      const stations::AnnualTable t =
          stations::ComputeAnnualTable(coef, 2013, s.latitude, s.longitude);
      sink = sink + t.TextMatrix(1, 1).size();
      ++n;
    }
    perYear.push_back((emscripten_get_now() - start) * 1000 / n);
  }
  std::sort(perYear.begin(), perYear.end());
  std::printf("station-year (module, node): median %.1f us over %d repetitions (%.1f .. %.1f)\n",
              perYear[perYear.size() / 2], repetitions, perYear.front(), perYear.back());
  return 0;
}
