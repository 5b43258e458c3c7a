// The main window on the offscreen platform: the selection handler end to
// end (Calyear: Setgrid, 730 cells, Drawgraph, labels) and start-up to the
// first shown window.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QComboBox>
#include <QTest>

#include "mainwindow/sun.h"
#include "ui/fonts.h"

namespace {

using minasera::mainwindow::Sun;

void BM_SelectStation(benchmark::State& state) {
  Sun sun;
  sun.show();
  if (!QTest::qWaitForWindowExposed(&sun)) {
    state.SkipWithError("the window was not shown");
    return;
  }
  sun.activate();
  QComboBox* list = sun.cmb(0);
  const int a = list->findText(QStringLiteral("東京(羽田)"));
  const int b = list->findText(QStringLiteral("旭川"));
  bool flip = false;
  for (auto _ : state) {
    const int row = flip ? a : b;
    flip = !flip;
    list->setCurrentIndex(row);
    emit list->activated(row);
    // The painting of the finished table and graph belongs to the choice.
    QApplication::processEvents();
  }
}
BENCHMARK(BM_SelectStation)->Unit(benchmark::kMillisecond);

void BM_StartupToFirstShow(benchmark::State& state) {
  for (auto _ : state) {
    Sun sun;
    sun.show();
    if (!QTest::qWaitForWindowExposed(&sun)) {
      state.SkipWithError("the window was not shown");
      return;
    }
    QApplication::processEvents();
    state.PauseTiming();
    sun.close();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_StartupToFirstShow)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
  }
  QApplication app(argc, argv);
  minasera::ui::InstallFontSubstitutions();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
