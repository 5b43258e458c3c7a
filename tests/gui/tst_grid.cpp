// The grid adapter and Setgrid: the empty table, its colours, widths and
// the month boxes over the header row.
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QTableView>
#include <QTest>

#include "mainwindow/grid.h"
#include "mainwindow/grid_model.h"
#include "tests/gui/gui_fixture.h"
#include "ui/twips.h"

using minasera::guitest::OpenWindow;
using minasera::mainwindow::Grid;

namespace {

// Whether some pixel of the cell's text is close to colour c.
bool TextShowsIn(const Grid& g, int row, int col, QColor c) {
  const QImage shot = g.View()->grab().toImage();
  // The model's row and column numbers are those of the grid, headers included, so row 5 here is
  // the fifth day.
  const QRect cell = g.View()->visualRect(g.View()->model()->index(row, col));
  for (int y = cell.top(); y <= cell.bottom(); ++y) {
    for (int x = cell.left(); x <= cell.right(); ++x) {
      const QColor p = shot.pixelColor(x, y);
      // Glyph edges blend into the background, so each channel may be off by up to 39. The pixel
      // just inside the cell's top left corner stands for the background, and its exact colour
      // never counts as text.
      if (qAbs(p.red() - c.red()) < 40 && qAbs(p.green() - c.green()) < 40 &&
          qAbs(p.blue() - c.blue()) < 40 && p != shot.pixelColor(cell.left() + 1, cell.top() + 1)) {
        return true;
      }
    }
  }
  return false;
}

}  // namespace

class GridTest : public QObject {
  Q_OBJECT

 private slots:
  void emptyGridIsAccepted();
  void setgridLayout();
  void setgridTwiceIsSetgridOnce();
  void timeTextsShowInTheirColumnColours();
  void monthBoxesCoverTheirMonths();
};

void GridTest::emptyGridIsAccepted() {
  QWidget parent;
  Grid g(&parent, 0, 0, 3000, 3000);
  QCOMPARE(g.Rows(), 0);
  QCOMPARE(g.Cols(), 0);
  // A position outside the grid is accepted; the cell colour then reads as the default and setting
  // it changes nothing.
  g.SetRow(5);
  g.SetCol(5);
  g.SetCellForeColor(192);  // outside the grid: nothing happens
  QCOMPARE(g.CellForeColor(), minasera::mainwindow::GridModel::kDefaultFore);
  g.SetCols(3);
  g.SetRows(2);
  g.SetTextMatrix(1, 2, QStringLiteral("x"));
  // Dropping the columns discards their cells. Widening the grid again must bring back an empty
  // cell, not the old "x".
  g.SetCols(0);
  QCOMPARE(g.Cols(), 0);
  g.SetCols(3);
  QVERIFY(g.TextMatrix(1, 2).isEmpty());
  QCOMPARE(g.FixedRows(), 0);
}

void GridTest::setgridLayout() {
  auto sun = OpenWindow(QStringLiteral("2013/11/21"));
  const Grid& g = sun->grid();
  QCOMPARE(g.Rows(), 32);
  QCOMPARE(g.Cols(), 36);
  QCOMPARE(g.FixedRows(), 1);
  QCOMPARE(g.FixedCols(), 1);
  // The asterisk stands over the sunrise column of a month; the other header cells checked here
  // are empty.
  QCOMPARE(g.TextMatrix(0, 1), QStringLiteral("*"));
  QCOMPARE(g.TextMatrix(0, 34), QStringLiteral("*"));
  for (int c : {0, 2, 3, 35}) {
    QVERIFY2(g.TextMatrix(0, c).isEmpty(), qPrintable(QString::number(c)));
  }
  QCOMPARE(g.TextMatrix(31, 0), QStringLiteral("31"));
  QCOMPARE(g.TextMatrix(1, 0), QStringLiteral("1"));
  QVERIFY(g.TextMatrix(1, 1).isEmpty());
  QCOMPARE(g.ColWidth(0), 430);
  QCOMPARE(g.ColWidth(1), 570);
  // Columns 3 to 33 in steps of three are narrow spacers between the months. December ends the
  // table and has none after it.
  QCOMPARE(g.ColWidth(3), 10);
  QCOMPARE(g.ColWidth(33), 10);
  QCOMPARE(g.ColWidth(34), 570);
  QCOMPARE(g.ColWidth(35), 570);
  for (int c = 0; c < 36; ++c) {
    QCOMPARE(g.ColAlignment(c), 3);
    QCOMPARE(g.FixedAlignment(c), 3);
  }
  // 192 is 0000C0 in 00BBGGRR order, dark red for sunrise; 12582912 is C00000, dark blue for
  // sunset. The spacer column keeps the default.
  QCOMPARE(g.ForeColorAt(5, 1), 192u);
  QCOMPARE(g.ForeColorAt(5, 2), 12582912u);
  QCOMPARE(g.ForeColorAt(5, 3), minasera::mainwindow::GridModel::kDefaultFore);
  // Setgrid leaves the current cell at the last row and column, and drawing switched on.
  QCOMPARE(g.Row(), 31);
  QCOMPARE(g.Col(), 35);
  QVERIFY(g.Redraw());
  // The whole year is in view: every row and column fits the control.
  const QTableView* v = g.View();
  // The last row's position plus its height is the height of all rows together; the columns are
  // summed the same way, with one pixel of tolerance.
  const int rows = v->rowViewportPosition(31) + v->rowHeight(31);
  const int cols = v->columnViewportPosition(35) + v->columnWidth(35);
  QVERIFY2(rows <= v->viewport()->height(), qPrintable(QString::number(rows)));
  QVERIFY2(cols <= v->viewport()->width() + 1, qPrintable(QString::number(cols)));
}

void GridTest::setgridTwiceIsSetgridOnce() {
  auto sun = OpenWindow(QStringLiteral("2013/11/21"));
  const auto snapshot = [&] {
    QStringList s;
    const Grid& g = sun->grid();
    for (int r = 0; r < g.Rows(); ++r) {
      for (int c = 0; c < g.Cols(); ++c) {
        // Text and both colours of each cell, so a second run that appends, clears or recolours
        // shows up. Widths and alignments are not compared.
        s << g.TextMatrix(r, c) + QLatin1Char('/') + QString::number(g.ForeColorAt(r, c)) +
                 QLatin1Char('/') + QString::number(g.BackColorAt(r, c));
      }
    }
    return s;
  };
  // Opening the window has already run Setgrid once, so the call below is the second.
  const QStringList once = snapshot();
  sun->Setgrid();
  QCOMPARE(snapshot(), once);
}

void GridTest::timeTextsShowInTheirColumnColours() {
  auto sun = OpenWindow(QStringLiteral("2013/11/21"));
  Grid& g = sun->grid();
  // No station is chosen, so the texts are written straight into the cells. Each is tested for its
  // own colour and against the other one, which catches swapped columns.
  g.SetTextMatrix(5, 1, QStringLiteral("0650"));
  g.SetTextMatrix(5, 2, QStringLiteral("1639"));
  QVERIFY(TextShowsIn(g, 5, 1, QColor(192, 0, 0)));
  QVERIFY(!TextShowsIn(g, 5, 1, QColor(0, 0, 192)));
  QVERIFY(TextShowsIn(g, 5, 2, QColor(0, 0, 192)));
  QVERIFY(!TextShowsIn(g, 5, 2, QColor(192, 0, 0)));
}

void GridTest::monthBoxesCoverTheirMonths() {
  auto sun = OpenWindow(QStringLiteral("2013/11/21"));
  const QTableView* v = sun->grid().View();
  for (int i = 0; i < 12; ++i) {
    const QFrame* f = sun->Frame1(i);
    // With the same parent, the frame's and the table's positions are in one coordinate system and
    // can be compared directly.
    QCOMPARE(f->parentWidget(), v->parentWidget());
    // Month i spans columns 3i + 1 and 3i + 2, for example 31 and 32 for November (i = 10). The
    // spacer after them is not covered.
    const int first = v->x() + v->columnViewportPosition(3 * i + 1);
    const int last = v->x() + v->columnViewportPosition(3 * i + 2) + v->columnWidth(3 * i + 2);
    const QString m = sun->Label1(i)->text();
    QVERIFY2(f->x() >= first && f->x() <= first + 3, qPrintable(m));
    // QRect's right() is the last pixel inside, x + width - 1, so a frame that ends flush with the
    // column passes the strict comparison. Up to three pixels may be missing on either side.
    QVERIFY2(f->geometry().right() < last && f->geometry().right() >= last - 3, qPrintable(m));
    QCOMPARE(f->y(), v->y() + minasera::ui::Px(10));
    QVERIFY(f->geometry().bottom() < v->y() + v->rowHeight(0));
    QCOMPARE(sun->Label1(i)->width(), f->width());
  }
  QCOMPARE(sun->Label1(0)->text(), QStringLiteral("January"));
  QCOMPARE(sun->Label1(11)->text(), QStringLiteral("December"));
}

MINASERA_GUI_TEST_MAIN(GridTest)
#include "tst_grid.moc"
