// The window by keyboard alone: Tab and Shift+Tab walk every control and
// come back, the arrow keys move a visible focused cell inside the grid.
#include <QComboBox>
#include <QPushButton>
#include <QTabBar>
#include <QTableView>
#include <QTest>

#include "mainwindow/tab_control.h"
#include "tests/gui/gui_fixture.h"

using minasera::mainwindow::Sun;

namespace {

// A bound far below the cell count: a grid that keeps Tab needs hundreds.
constexpr int kMaxPresses = 20;

QString NameOf(const QWidget* w) {
  return w == nullptr ? QStringLiteral("(none)") : w->objectName();
}

// A window with 旭川 chosen, so that 印刷 takes the focus too, and the
// focus on the station list.
std::unique_ptr<Sun> ReadyWindow() {
  auto sun = minasera::guitest::OpenWindow(QStringLiteral("2013/11/21"));
  sun->activateWindow();
  if (!QTest::qWaitForWindowActive(sun.get())) {
    qFatal("the main window was not activated");
  }
  minasera::guitest::Choose(*sun, 0, QStringLiteral("旭川"));
  sun->cmb(0)->setFocus(Qt::OtherFocusReason);
  return sun;
}

void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  QTest::keyClick(QApplication::focusWidget(), key, modifiers);
}

QPoint CurrentCell(const Sun& sun) {
  const QModelIndex i = sun.grid().View()->currentIndex();
  return {i.column(), i.row()};
}

}  // namespace

class KeyboardTest : public QObject {
  Q_OBJECT

 private slots:
  void tabWalksEveryControlAndComesBack_data();
  void tabWalksEveryControlAndComesBack();
  void arrowsMoveInsideTheGrid();
  void focusedCellIsFramed();
};

void KeyboardTest::tabWalksEveryControlAndComesBack_data() {
  QTest::addColumn<bool>("backwards");
  QTest::addColumn<QStringList>("order");
  // The window's own order: the station list, the year list, 印刷, 終了, the
  // tab strip, the grid.
  const QStringList forwards = {QStringLiteral("cmb1"), QStringLiteral("cmd0"),
                                QStringLiteral("cmd1"), QStringLiteral("SSTabBar"),
                                QStringLiteral("grid"), QStringLiteral("cmb0")};
  QStringList backwards(forwards.rbegin() + 1, forwards.rend());
  backwards << QStringLiteral("cmb0");
  QTest::addRow("Tab") << false << forwards;
  QTest::addRow("Shift+Tab") << true << backwards;
}

void KeyboardTest::tabWalksEveryControlAndComesBack() {
  QFETCH(bool, backwards);
  QFETCH(QStringList, order);
  auto sun = ReadyWindow();
  sun->SSTab()->Bar()->setObjectName(QStringLiteral("SSTabBar"));
  QCOMPARE(NameOf(QApplication::focusWidget()), QStringLiteral("cmb0"));
  QStringList walked;
  for (int i = 0; i < kMaxPresses; ++i) {
    Press(Qt::Key_Tab, backwards ? Qt::ShiftModifier : Qt::NoModifier);
    walked << NameOf(QApplication::focusWidget());
    if (QApplication::focusWidget() == sun->cmb(0)) {
      break;
    }
  }
  QCOMPARE(walked, order);
}

void KeyboardTest::arrowsMoveInsideTheGrid() {
  auto sun = ReadyWindow();
  QTableView* grid = sun->grid().View();
  Press(Qt::Key_Tab, Qt::ShiftModifier);
  QCOMPARE(QApplication::focusWidget(), grid);
  // Coming in, the focus takes 1 January's sunrise, not a header cell.
  QCOMPARE(CurrentCell(*sun), QPoint(1, 1));
  const std::pair<Qt::Key, QPoint> steps[] = {
      {Qt::Key_Right, {2, 1}},                           // 1 January, sunset
      {Qt::Key_Right, {4, 1}},                           // over the spacer to 1 February's sunrise
      {Qt::Key_Left, {2, 1}},                            // and back
      {Qt::Key_Up, {2, 1}},                              // the header row takes no focus
      {Qt::Key_Left, {1, 1}},   {Qt::Key_Left, {1, 1}},  // nor the day column
      {Qt::Key_Down, {1, 2}},   {Qt::Key_End, {35, 2}},  // 2 December, sunset
      {Qt::Key_Right, {35, 2}},
  };
  for (const auto& [key, cell] : steps) {
    Press(key);
    QCOMPARE(QApplication::focusWidget(), grid);
    QCOMPARE(CurrentCell(*sun), cell);
  }
  for (int i = 0; i < 40; ++i) {
    Press(Qt::Key_Down);
  }
  QCOMPARE(QApplication::focusWidget(), grid);
  QCOMPARE(CurrentCell(*sun), QPoint(35, 31));  // 31 December, sunset
  Press(Qt::Key_Tab);
  QCOMPARE(QApplication::focusWidget(), sun->cmb(0));
}

void KeyboardTest::focusedCellIsFramed() {
  auto sun = ReadyWindow();
  QTableView* grid = sun->grid().View();
  Press(Qt::Key_Tab, Qt::ShiftModifier);
  Press(Qt::Key_Down);
  const QModelIndex focused = grid->model()->index(2, 1);
  QCOMPARE(grid->currentIndex(), focused);
  const QColor highlight = grid->palette().color(QPalette::Highlight);
  // Corners and edge midpoints of a cell, in the grab of the grid.
  const auto framePixels = [grid, highlight](const QModelIndex& cell) {
    const QImage shot = grid->grab().toImage();
    const QRect r = grid->visualRect(cell).translated(grid->viewport()->pos());
    int n = 0;
    for (const QPoint p : {r.topLeft(), r.topRight(), r.bottomLeft(), r.bottomRight(),
                           QPoint(r.center().x(), r.top()), QPoint(r.center().x(), r.bottom()),
                           QPoint(r.left(), r.center().y()), QPoint(r.right(), r.center().y())}) {
      n += shot.pixelColor(p) == highlight ? 1 : 0;
    }
    return n;
  };
  QCOMPARE(framePixels(focused), 8);
  QCOMPARE(framePixels(grid->model()->index(3, 1)), 0);
  // Away from the grid, no cell is framed.
  Press(Qt::Key_Tab);
  QCOMPARE(framePixels(focused), 0);
}

MINASERA_GUI_TEST_MAIN(KeyboardTest)
#include "tst_keyboard.moc"
