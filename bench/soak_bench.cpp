// Resident memory over repeated rounds of the soak loops: a round shows and
// closes the printer chooser 200 times, makes 1,000 station and year
// choices and 200 tab changes. The counters are the resident set after the
// first round, after the last and the growth between them in percent; the
// first round carries what the program keeps for good (fonts, glyphs,
// layouts), so later rounds should add next to nothing. The chooser lists
// the three queues of a private CUPS when cupsd is installed and runs with
// no print server otherwise (see the label).
//
//   bench_soak [--soak_rounds=N] [benchmark flags]    N >= 2, 3 by default
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTest>
#include <memory>

#include "mainwindow/sun.h"
#include "tests/print/private_cups.h"
#include "tests/soak/soak_loops.h"
#include "ui/clock.h"
#include "ui/fonts.h"

namespace {

using minasera::mainwindow::Sun;
using minasera::printing::testing::PrivateCups;

constexpr int kDefaultRounds = 3;
constexpr int kChooserShowings = 200;
constexpr int kSelections = 1000;
constexpr int kTabChanges = 200;

const PrivateCups* gCups = nullptr;

void BM_SoakRounds(benchmark::State& state) {
  minasera::ui::SetDateTextSource([] { return QStringLiteral("2013/11/21"); });
  PrivateCups::pointClientsAt(gCups != nullptr ? gCups->socket()
                                               : "/nonexistent/minasera-soak/cups.sock");
  Sun sun;
  sun.show();
  if (!QTest::qWaitForWindowExposed(&sun)) {
    state.SkipWithError("the window was not shown");
    return;
  }
  sun.activate();
  long afterFirst = 0;
  int round = 0;
  for (auto _ : state) {
    const int closed =
        minasera::soak::ShowAndCloseChooser(&sun, sun.printService().colors, kChooserShowings);
    minasera::soak::CycleSelections(sun, round * kSelections, kSelections);
    minasera::soak::ChangeTabs(sun, kTabChanges);
    if (closed != kChooserShowings) {
      state.SkipWithError("a showing of the chooser was not closed by its button");
      return;
    }
    if (++round == 1) {
      afterFirst = minasera::soak::ResidentKib();
    }
  }
  const long afterAll = minasera::soak::ResidentKib();
  if (afterFirst <= 0 || afterAll <= 0) {
    state.SkipWithError("/proc/self/statm could not be read");
    return;
  }
  state.counters["rss_first_MiB"] = static_cast<double>(afterFirst) / 1024;
  state.counters["rss_last_MiB"] = static_cast<double>(afterAll) / 1024;
  state.counters["growth_pct"] =
      100.0 * static_cast<double>(afterAll - afterFirst) / static_cast<double>(afterFirst);
  state.SetLabel(gCups != nullptr ? "three printers" : "no print server");
}
// The rounds asked for on the command line, removed from argv; 0 for a
// value that is not a whole number of at least two.
int TakeRounds(int& argc, char** argv) {
  int rounds = kDefaultRounds;
  const QByteArray flag = "--soak_rounds=";
  for (int i = 1; i < argc; ++i) {
    const QByteArray arg(argv[i]);
    if (!arg.startsWith(flag)) {
      continue;
    }
    bool ok = false;
    rounds = arg.mid(flag.size()).toInt(&ok);
    rounds = ok && rounds >= 2 ? rounds : 0;
    for (int j = i; j + 1 < argc; ++j) {
      argv[j] = argv[j + 1];
    }
    --argc;
    --i;
  }
  return rounds;
}

}  // namespace

int main(int argc, char** argv) {
  const int rounds = TakeRounds(argc, argv);
  if (rounds == 0) {
    std::fprintf(stderr, "bench_soak: --soak_rounds takes a whole number of at least 2\n");
    return 2;
  }
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
  }
  // The daemon sets the process's CUPS environment, so it comes first.
  std::unique_ptr<PrivateCups> cups;
  if (minasera::printing::testing::MissingProgram({"cupsd", "lpadmin", "lpstat"}).empty()) {
    cups = std::make_unique<PrivateCups>(
        std::vector<PrivateCups::Queue>{{"Zeta_Raw"}, {"alpha_pdf"}, {"Mid_Pdf"}}, "Mid_Pdf");
    if (!cups->error().empty()) {
      std::fprintf(stderr, "private CUPS: %s\n", cups->error().c_str());
      return 1;
    }
    gCups = cups.get();
  }
  QApplication app(argc, argv);
  minasera::ui::InstallFontSubstitutions();
  // Each iteration is one round, and the rounds are fixed, so that the
  // growth always spans the same work whatever the minimum time asked for.
  benchmark::RegisterBenchmark("BM_SoakRounds", BM_SoakRounds)
      ->Iterations(rounds)
      ->Unit(benchmark::kSecond);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
