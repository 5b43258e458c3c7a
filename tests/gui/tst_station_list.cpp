// The station list as a user meets it: the open list's size and place, and
// choosing a station by typing its location indicator.
#include <QAbstractItemView>
#include <QComboBox>
#include <QLabel>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

#include "tests/gui/gui_fixture.h"

using minasera::guitest::Choose;
using minasera::guitest::FilledTimeCells;
using minasera::guitest::OpenWindow;
using minasera::mainwindow::Sun;

namespace {

const QString kToday = QStringLiteral("2013/11/21");

// Opens the station list with a click, as a user does.
QAbstractItemView* OpenList(Sun& sun) {
  QComboBox* list = sun.cmb(0);
  QTest::mouseClick(list, Qt::LeftButton);
  QAbstractItemView* view = list->view();
  if (!QTest::qWaitForWindowExposed(view->window())) {
    return nullptr;
  }
  return view;
}

}  // namespace

class StationListTest : public QObject {
  Q_OBJECT

 private slots:
  void openListShowsAboutTwentyRows_data();
  void openListShowsAboutTwentyRows();
  void typedIndicator_data();
  void typedIndicator();
  void lettersTooSlowSpellNothing();
};

void StationListTest::openListShowsAboutTwentyRows_data() {
  QTest::addColumn<QString>("station");  // chosen before the list opens
  QTest::addRow("nothing chosen yet") << QString();
  QTest::addRow("a station near the end") << QStringLiteral("SBS静岡(H)");
  QTest::addRow("a station in the middle") << QStringLiteral("東京(羽田)");
}

void StationListTest::openListShowsAboutTwentyRows() {
  QFETCH(QString, station);
  auto sun = OpenWindow(kToday);
  if (!station.isEmpty()) {
    Choose(*sun, 0, station);
  }
  QAbstractItemView* view = OpenList(*sun);
  QVERIFY(view != nullptr);
  const int rowHeight = view->sizeHintForRow(0);
  QVERIFY(rowHeight > 0);
  const double rows = static_cast<double>(view->viewport()->height()) / rowHeight;
  QVERIFY2(rows >= 18 && rows <= 22, qPrintable(QStringLiteral("%1 rows in view").arg(rows)));
  QVERIFY(view->verticalScrollBar()->isVisible());
  // The list of 188 entries scrolls; the current entry is in view.
  QCOMPARE(view->model()->rowCount(), 188);
  if (!station.isEmpty()) {
    const QRect current = view->visualRect(view->model()->index(sun->cmb(0)->currentIndex(), 0));
    QVERIFY2(view->viewport()->rect().contains(current),
             qPrintable(QStringLiteral("current row at y %1..%2, view 0..%3")
                            .arg(current.top())
                            .arg(current.bottom())
                            .arg(view->viewport()->height())));
  }
  QTest::keyClick(view, Qt::Key_Escape);
  QVERIFY(QTest::qWaitFor([view] { return !view->window()->isVisible(); }));
}

void StationListTest::typedIndicator_data() {
  QTest::addColumn<QString>("keys");
  QTest::addColumn<bool>("open");  // typed into the open list
  QTest::addColumn<QString>("chosen");
  QTest::addColumn<QString>("indicator");  // lbl(0) afterwards
  // Before typing, 旭川 (RJEC) is chosen.
  QTest::addRow("closed list") << "RJTT" << false << "東京(羽田)"
                               << "RJTT";
  QTest::addRow("open list") << "RJTT" << true << "東京(羽田)"
                             << "RJTT";
  QTest::addRow("lower case") << "rjtt" << false << "東京(羽田)"
                              << "RJTT";
  QTest::addRow("shared by two, the first in list order") << "RJAH" << false << "百里"
                                                          << "RJAH";
  QTest::addRow("shared by two, open list") << "RJAH" << true << "百里"
                                            << "RJAH";
  QTest::addRow("a prefix no indicator has") << "RJXX" << false << "旭川"
                                             << "RJEC";
  QTest::addRow("a prefix no indicator has, open") << "RJXX" << true << "旭川"
                                                   << "RJEC";
  // Names beginning with a Latin letter still answer Qt's own search.
  QTest::addRow("first character of a name") << "S" << false << "SBS沼津(H)"
                                             << "";
  QTest::addRow("a new indicator after a wrong letter") << "RJXRJTT" << false << "東京(羽田)"
                                                        << "RJTT";
}

void StationListTest::typedIndicator() {
  QFETCH(QString, keys);
  QFETCH(bool, open);
  QFETCH(QString, chosen);
  QFETCH(QString, indicator);
  auto sun = OpenWindow(kToday);
  QComboBox* list = sun->cmb(0);
  Choose(*sun, 0, QStringLiteral("旭川"));
  const bool changes = chosen != QStringLiteral("旭川");
  list->setFocus();
  QSignalSpy clicks(list, &QComboBox::activated);
  // The keys go through the window system to whatever has the keyboard:
  // the focused list, or the open list's popup.
  QWindow* window = sun->windowHandle();
  if (open) {
    QAbstractItemView* view = OpenList(*sun);
    QVERIFY(view != nullptr);
    window = view->window()->windowHandle();
  }
  for (const QChar c : keys) {
    QTest::keyClick(window, c.toLatin1());
  }
  QCOMPARE(list->currentText(), chosen);
  QCOMPARE(list->currentIndex(), list->findText(chosen));
  QCOMPARE(clicks.size(), changes ? 1 : 0);
  if (changes) {
    QCOMPARE(clicks.front().front().toInt(), list->findText(chosen));
  }
  // The choice ran cmb Click: the station's table and data are there.
  QCOMPARE(sun->lbl(0)->text(), indicator);
  QCOMPARE(FilledTimeCells(*sun), 730);
  if (open && changes) {
    QVERIFY(QTest::qWaitFor([list] { return !list->view()->window()->isVisible(); }));
  }
}

void StationListTest::lettersTooSlowSpellNothing() {
  auto sun = OpenWindow(kToday);
  QComboBox* list = sun->cmb(0);
  Choose(*sun, 0, QStringLiteral("旭川"));
  list->setFocus();
  QSignalSpy clicks(list, &QComboBox::activated);
  QTest::keyClicks(list, QStringLiteral("RJ"));
  QTest::qWait(1100);
  QTest::keyClicks(list, QStringLiteral("TT"));
  QCOMPARE(list->currentText(), QStringLiteral("旭川"));
  QCOMPARE(clicks.size(), 0);
  // Typed again in one go, the same letters choose.
  QTest::keyClicks(list, QStringLiteral("RJTT"));
  QCOMPARE(list->currentText(), QStringLiteral("東京(羽田)"));
  QCOMPARE(clicks.size(), 1);
}

MINASERA_GUI_TEST_MAIN(StationListTest)
#include "tst_station_list.moc"
