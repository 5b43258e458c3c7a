/*
 * Drives the main window for the GUI tests. A fixed date text is installed as the clock first and
 * the window is built after it; entries and tabs are then chosen by mouse, key or signal. What
 * cannot be found, shown or closed ends the whole program through qFatal, so callers get no error
 * value to check. The last functions only read: the grid's texts, the picture's pixels and the
 * environment.
 */
#include "tests/gui/gui_fixture.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QTabBar>

#include "graph/annual_graph.h"
#include "mainwindow/tab_control.h"
#include "ui/clock.h"

namespace minasera::guitest {

// The lambda keeps its own copy of the text, so the source still works after the caller's string
// is gone.
void SetDate(const QString& dateText) {
  ui::SetDateTextSource([dateText] { return dateText; });
}

std::unique_ptr<mainwindow::Sun> OpenWindow(const QString& dateText, bool activate) {
  SetDate(dateText);
  auto sun = std::make_unique<mainwindow::Sun>();
  if (!activate) {
    // Showing activates the window on the offscreen platform too.
    return sun;
  }
  sun->show();
  if (!QTest::qWaitForWindowExposed(sun.get())) {
    qFatal("the main window was not exposed");
  }
  sun->activate();
  return sun;
}

void ClickEntry(mainwindow::Sun& sun, int list, const QString& text) {
  QComboBox* box = sun.cmb(list);
  const int row = box->findText(text);
  if (row < 0) {
    qFatal("no entry %s", qPrintable(text));
  }
  QTest::mouseClick(box, Qt::LeftButton);
  QAbstractItemView* view = box->view();
  if (!QTest::qWaitForWindowExposed(view->window())) {
    qFatal("the list did not open");
  }
  // Offscreen, the open list does not take mouse clicks on its rows, so the
  // row is chosen with the keys a user would press there.
  view->setCurrentIndex(view->model()->index(row, 0));
  QTest::keyClick(view, Qt::Key_Return);
  if (!QTest::qWaitFor([view] { return !view->window()->isVisible(); })) {
    qFatal("the list stays open");
  }
}

void Choose(mainwindow::Sun& sun, int list, const QString& text) {
  QComboBox* box = sun.cmb(list);
  const int row = box->findText(text);
  if (row < 0) {
    qFatal("no entry %s", qPrintable(text));
  }
  // Qt emits activated for a user's choice only, not for setCurrentIndex, so the signal is sent by
  // hand.
  box->setCurrentIndex(row);
  emit box->activated(row);
}

void ClickTab(mainwindow::Sun& sun, int tab) {
  QTabBar* bar = sun.SSTab()->Bar();
  QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(tab).center());
}

int FilledTimeCells(const mainwindow::Sun& sun) {
  int n = 0;
  // Row 0 and column 0 hold headings and are skipped. A year of 365 days gives 2 × 365 = 730.
  for (int r = 1; r < sun.grid().Rows(); ++r) {
    for (int c = 1; c < sun.grid().Cols(); ++c) {
      n += sun.grid().TextMatrix(r, c).isEmpty() ? 0 : 1;
    }
  }
  return n;
}

bool PictureIsBlank(const mainwindow::Sun& sun) {
  const QImage& image = sun.Picture1()->image();
  // The picture's background: the system window colour (80000005).
  const QRgb background = QApplication::palette().color(QPalette::Base).rgb();
  for (int y = 0; y < image.height(); ++y) {
    // Reads 32-bit pixels; rgb() has alpha 255, so an equal pixel must store that alpha too.
    const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    for (int x = 0; x < image.width(); ++x) {
      if (line[x] != background) {
        return false;
      }
    }
  }
  return true;
}

bool InCi() {
  return qEnvironmentVariable("CI") == QStringLiteral("true");
}

}  // namespace minasera::guitest
