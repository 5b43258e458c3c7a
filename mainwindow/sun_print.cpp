// sun as the print path's host: what the printed table shows, read from
// the window at the moment of printing.
#include <QComboBox>
#include <QLabel>
#include <QPushButton>

#include "mainwindow/sun.h"
#include "mainwindow/tab_control.h"

namespace minasera::mainwindow {

int Sun::currentTab() const {
  return tab_->Tab();
}

void Sun::setPrintCaption(const QString& caption) {
  cmd(0)->setText(caption);
  // The print runs in this same event handler, so a repaint left to the
  // event loop would come only after it: "印刷中" must be on the screen
  // while the user waits.
  cmd(0)->repaint();
}

void Sun::setBusy(bool busy) {
  if (busy) {
    setCursor(Qt::WaitCursor);
  } else {
    unsetCursor();
  }
}

printing::TablePage Sun::tablePage() const {
  printing::TablePage page;
  page.year = cmb(1)->currentText();
  page.station = cmb(0)->currentText();
  page.icao = QString::fromStdString(station_.Icao);
  page.latText = QString::fromStdString(station_.LatText);
  page.lonText = QString::fromStdString(station_.LonText);
  page.elev = station_.Elev;
  page.heightDiff = lbl(36)->text();
  for (const QLabel* l : label1_) {
    page.monthCaptions << l->text();
  }
  const Grid& g = *grid_;
  page.rows = g.Rows();
  page.cols = g.Cols();
  page.cells.reserve(static_cast<std::size_t>(page.rows * page.cols));
  for (int r = 0; r < page.rows; ++r) {
    for (int c = 0; c < page.cols; ++c) {
      page.cells.push_back(g.TextMatrix(r, c));
    }
  }
  return page;
}

}  // namespace minasera::mainwindow
