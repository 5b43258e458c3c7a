// minasera-table --all as a whole process against the all-stations
// computation alone, both measured in the same run: the ratio is what
// starting the program and writing its 68,000 lines add to the arithmetic.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>

#include "solar/coef.h"
#include "stations/annual_table.h"
#include "stations/catalogue.h"
#include "stations/selection.h"

extern char** environ;

namespace {

using namespace minasera;
using Clock = std::chrono::steady_clock;

constexpr int kYear = 2026;

// BM_AllStationsOneYear's work, for the year the process is given.
void ComputeAllStations(const solar::Coef& coef) {
  for (const stations::StationRecord& r : stations::StationCatalogue()) {
    const stations::StationState s = stations::SelectedStation(r.Name);
    stations::AnnualTable t = stations::ComputeAnnualTable(coef, kYear, s.latitude, s.longitude);
    benchmark::DoNotOptimize(t);
  }
}

// minasera-table --all 2026 > /dev/null, from start to exit; false when it
// could not run or did not succeed.
bool RunAllProcess() {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  char tool[] = MINASERA_TABLE_PATH;
  char all[] = "--all";
  char year[] = "2026";
  char* argv[] = {tool, all, year, nullptr};
  pid_t pid = -1;
  const int spawned = posix_spawn(&pid, tool, &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  int status = 0;
  return spawned == 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status) &&
         WEXITSTATUS(status) == 0;
}

double Ms(Clock::duration d) {
  return std::chrono::duration<double, std::milli>(d).count();
}

void BM_AllStationsProcessVsComputation(benchmark::State& state) {
  const solar::Coef coef = solar::Coef::Load();
  double computation = 0;
  double process = 0;
  for (auto _ : state) {
    const Clock::time_point t0 = Clock::now();
    ComputeAllStations(coef);
    const Clock::time_point t1 = Clock::now();
    if (!RunAllProcess()) {
      state.SkipWithError("minasera-table --all 2026 did not succeed");
      return;
    }
    const Clock::time_point t2 = Clock::now();
    computation += Ms(t1 - t0);
    process += Ms(t2 - t1);
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["computation_ms"] = computation / n;
  state.counters["process_ms"] = process / n;
  state.counters["ratio"] = process / computation;
}
BENCHMARK(BM_AllStationsProcessVsComputation)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
