// The handlers: station and year choices, separators, tab changes, the
// exit button and what the print path is handed.
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTabBar>
#include <QTableView>
#include <QTest>

#include "graph/annual_graph.h"
#include "mainwindow/tab_control.h"
#include "tests/gui/gui_fixture.h"
#include "ui/twips.h"

using minasera::guitest::Choose;
using minasera::guitest::ClickEntry;
using minasera::guitest::ClickTab;
using minasera::guitest::FilledTimeCells;
using minasera::guitest::OpenWindow;
using minasera::guitest::PictureIsBlank;
using minasera::mainwindow::Sun;

namespace {

const QString kToday = QStringLiteral("2013/11/21");

bool FramesShown(const Sun& sun) {
  for (int i = 0; i < 12; ++i) {
    if (sun.Frame1(i)->isHidden()) {
      return false;
    }
  }
  return true;
}

bool FramesHidden(const Sun& sun) {
  for (int i = 0; i < 12; ++i) {
    if (!sun.Frame1(i)->isHidden()) {
      return false;
    }
  }
  return true;
}

}  // namespace

class FlowsTest : public QObject {
  Q_OBJECT

 private slots:
  void yearBeforeStation_data();
  void yearBeforeStation();
  void stationTypedWithCurrentYear();
  void otherYearThenCurrentYear();
  void separatorAfterStation();
  void tabsWithoutStation();
  void tabsWithStationRedrawEveryTime();
  void graphCaptionTakesClicksUnderTheFrame();
  void setgridOnGraphTabKeepsBoxPlaces();
  void stationWithoutIndicatorClearsIt();
  void yearOutsideTheCalendar_data();
  void yearOutsideTheCalendar();
  void printHostPage();
  void exitButtonCloses();
};

void FlowsTest::yearBeforeStation_data() {
  QTest::addColumn<QString>("year");
  QTest::addColumn<bool>("marker");
  QTest::addRow("current year") << "2013" << true;
  QTest::addRow("year before") << "2012" << false;
  QTest::addRow("last year of the list") << "2023" << false;
}

void FlowsTest::yearBeforeStation() {
  QFETCH(QString, year);
  QFETCH(bool, marker);
  auto sun = OpenWindow(kToday);
  ClickEntry(*sun, 1, year);
  QCOMPARE(sun->cmb(1)->currentText(), year);
  QCOMPARE(sun->Picture1()->MarkerVisible(), marker);
  QCOMPARE(FilledTimeCells(*sun), 0);
  QVERIFY(!sun->cmd(0)->isEnabled());
  QVERIFY(!sun->TableFresh);
  QVERIFY(PictureIsBlank(*sun));
}

void FlowsTest::stationTypedWithCurrentYear() {
  auto sun = OpenWindow(kToday);
  QComboBox* list = sun->cmb(0);
  list->setFocus();
  // Typed as a keyboard with an input method delivers it: one key event
  // carrying the text (QTest::keyClicks takes Latin-1 only).
  QTest::sendKeyEvent(QTest::Press, list, Qt::Key_unknown, QStringLiteral("東京(羽田)"),
                      Qt::NoModifier);
  QTest::sendKeyEvent(QTest::Release, list, Qt::Key_unknown, QStringLiteral("東京(羽田)"),
                      Qt::NoModifier);
  QCOMPARE(list->currentText(), QStringLiteral("東京(羽田)"));
  QCOMPARE(FilledTimeCells(*sun), 730);
  QVERIFY(sun->Picture1()->MarkerVisible());
  QVERIFY(sun->cmd(0)->isEnabled());
  QVERIFY(sun->TableFresh);
  QVERIFY(!sun->LeapYear);
  QCOMPARE(sun->CurYear, 2013);
  QCOMPARE(sun->CurMonth, 12);
  QCOMPARE(sun->CurDay, 31);
  QVERIFY(!PictureIsBlank(*sun));
  QCOMPARE(sun->lbl(0)->text(), QStringLiteral("RJTT"));
  QCOMPARE(sun->lbl(35)->text(), QStringLiteral("MSL+15"));
  QCOMPARE(sun->Station().Icao, std::string("RJTT"));

  // Arrow keys choose the next entry and compute it at once.
  QTest::keyClick(list, Qt::Key_Down);
  QCOMPARE(list->currentIndex(), list->findText(QStringLiteral("東京(羽田)")) + 1);
  QVERIFY(sun->lbl(0)->text() != QStringLiteral("RJTT"));
  QCOMPARE(FilledTimeCells(*sun), 730);
}

void FlowsTest::otherYearThenCurrentYear() {
  auto sun = OpenWindow(kToday);
  Choose(*sun, 0, QStringLiteral("函館"));
  const QString sunriseJan1 = sun->grid().TextMatrix(1, 1);
  ClickEntry(*sun, 1, QStringLiteral("2016"));
  QVERIFY(!sun->Picture1()->MarkerVisible());
  QVERIFY(sun->LeapYear);
  QCOMPARE(sun->CurYear, 2016);
  QCOMPARE(FilledTimeCells(*sun), 732);
  QVERIFY(!sun->grid().TextMatrix(29, 4).isEmpty());
  QVERIFY(!sun->grid().TextMatrix(29, 5).isEmpty());
  QVERIFY(sun->grid().TextMatrix(30, 4).isEmpty());
  QCOMPARE(sun->lbl(0)->text(), QStringLiteral("RJCH"));

  ClickEntry(*sun, 1, QStringLiteral("2013"));
  QVERIFY(sun->Picture1()->MarkerVisible());
  QVERIFY(!sun->LeapYear);
  QCOMPARE(FilledTimeCells(*sun), 730);
  QVERIFY(sun->grid().TextMatrix(29, 4).isEmpty());
  QVERIFY(sun->grid().TextMatrix(29, 5).isEmpty());
  QCOMPARE(sun->grid().TextMatrix(1, 1), sunriseJan1);
}

void FlowsTest::separatorAfterStation() {
  auto sun = OpenWindow(kToday);
  Choose(*sun, 0, QStringLiteral("旭川"));
  sun->TableFresh = false;  // shows that the separator leaves it alone
  const std::uint32_t todayBack = sun->grid().BackColorAt(21, 31);
  Choose(*sun, 0, QStringLiteral("---"));
  QCOMPARE(FilledTimeCells(*sun), 0);
  QCOMPARE(sun->grid().TextMatrix(0, 34), QStringLiteral("*"));
  QCOMPARE(sun->grid().TextMatrix(31, 0), QStringLiteral("31"));
  QVERIFY(PictureIsBlank(*sun));
  for (int i : {27, 28, 29, 30}) {
    QVERIFY(sun->lbl(i)->isHidden());
  }
  QVERIFY(!sun->Picture1()->MarkerVisible());
  QCOMPARE(sun->lbl(0)->text(), QStringLiteral("RJEC"));
  QCOMPARE(sun->lbl(36)->text(), QStringLiteral("-675"));
  // The table is empty, so there is nothing to print, as at start.
  QVERIFY(!sun->cmd(0)->isEnabled());
  QVERIFY(!sun->TableFresh);
  // Setgrid reset today's cells; the separator's Drawgraph does not colour them.
  QVERIFY(todayBack != sun->grid().BackColorAt(21, 31));
  QCOMPARE(sun->grid().ForeColorAt(21, 31), 192u);
  // Another year with the separator still chosen makes no table either;
  // a station does, and can be printed again.
  Choose(*sun, 1, QStringLiteral("2014"));
  QCOMPARE(FilledTimeCells(*sun), 0);
  QVERIFY(!sun->cmd(0)->isEnabled());
  Choose(*sun, 0, QStringLiteral("旭川"));
  QVERIFY(FilledTimeCells(*sun) > 0);
  QVERIFY(sun->cmd(0)->isEnabled());
}

void FlowsTest::tabsWithoutStation() {
  auto sun = OpenWindow(kToday);
  ClickTab(*sun, 1);
  QCOMPARE(sun->SSTab()->Tab(), 1);
  QVERIFY(sun->Picture1()->isVisible());
  QVERIFY(!sun->grid().View()->isVisible());
  QVERIFY(!sun->TableFresh);
  QVERIFY(PictureIsBlank(*sun));
  QVERIFY(FramesShown(*sun));  // their own visibility is untouched
  ClickTab(*sun, 0);
  QCOMPARE(sun->SSTab()->Tab(), 0);
  QVERIFY(!sun->TableFresh);
  QVERIFY(sun->grid().View()->isVisible());
}

void FlowsTest::tabsWithStationRedrawEveryTime() {
  auto sun = OpenWindow(kToday);
  Choose(*sun, 0, QStringLiteral("那覇"));
  for (int round = 0; round < 2; ++round) {
    // Clearing the picture by hand shows whether the change redraws it.
    sun->Picture1()->Cls();
    QVERIFY(PictureIsBlank(*sun));
    ClickTab(*sun, 1);
    QVERIFY2(!PictureIsBlank(*sun), qPrintable(QStringLiteral("round %1").arg(round)));
    QVERIFY(!sun->TableFresh);
    QVERIFY(FramesHidden(*sun));
    for (int i : {27, 28, 29, 30}) {
      QVERIFY(sun->lbl(i)->isVisible());
    }
    ClickTab(*sun, 0);
    QVERIFY(sun->TableFresh);
    QVERIFY(FramesShown(*sun));
  }
}

void FlowsTest::graphCaptionTakesClicksUnderTheFrame() {
  auto sun = OpenWindow(kToday);
  Choose(*sun, 0, QStringLiteral("旭川"));
  QTabBar* bar = sun->SSTab()->Bar();
  const QRect caption = bar->tabRect(1);
  auto* frame = sun->findChild<QFrame*>(QStringLiteral("Frame"));
  QVERIFY(frame != nullptr);
  // The caption's upper edge, where the station data frame reaches over it.
  const QPoint p = bar->mapTo(sun.get(), QPoint(frame->geometry().center().x(), caption.top() + 1));
  QVERIFY2(caption.contains(bar->mapFrom(sun.get(), p)), "the point is on 年間推移グラフ");
  QVERIFY2(frame->geometry().contains(p), "the frame covers the point");
  const QImage before = sun->grab().toImage();
  // Through the window, as the pointer's click arrives.
  QTest::mouseClick(sun->windowHandle(), Qt::LeftButton, {}, p);
  QCOMPARE(sun->SSTab()->Tab(), 1);
  QVERIFY(!PictureIsBlank(*sun));
  // The frame stays where it is, drawn over the tab strip: the longitude
  // text below the frame's top shows in the data labels' dark blue.
  QCOMPARE(frame->geometry(), minasera::ui::TwipsRect(7545, -75, 3735, 975));
  QLabel* lon = sun->lbl(38);
  QCOMPARE(lon->text(), QStringLiteral("142 26 51 E"));
  const QRect lonRect(lon->mapTo(sun.get(), QPoint(0, 0)), lon->size());
  const QImage after = sun->grab().toImage();
  for (const QImage* shot : {&before, &after}) {
    int blue = 0;
    for (int y = lonRect.top(); y <= lonRect.bottom(); ++y) {
      for (int x = lonRect.left(); x <= lonRect.right(); ++x) {
        const QColor c = shot->pixelColor(x, y);
        blue += c.blue() > 90 && c.red() < 60 && c.green() < 60 ? 1 : 0;
      }
    }
    QVERIFY2(blue > 20, qPrintable(QStringLiteral("%1 dark blue pixels").arg(blue)));
  }
}

void FlowsTest::setgridOnGraphTabKeepsBoxPlaces() {
  auto sun = OpenWindow(kToday);
  Choose(*sun, 0, QStringLiteral("旭川"));
  const QRect before = sun->Frame1(5)->geometry();
  ClickTab(*sun, 1);
  Choose(*sun, 0, QStringLiteral("---"));  // Setgrid on the graph tab
  QVERIFY(FramesHidden(*sun));
  QCOMPARE(sun->Frame1(5)->geometry(), before);
  Choose(*sun, 0, QStringLiteral("旭川"));
  ClickTab(*sun, 0);
  QVERIFY(FramesShown(*sun));
  QCOMPARE(sun->Frame1(5)->geometry(), before);
}

void FlowsTest::stationWithoutIndicatorClearsIt() {
  auto sun = OpenWindow(kToday);
  Choose(*sun, 0, QStringLiteral("成田"));
  QCOMPARE(sun->lbl(0)->text(), QStringLiteral("RJAA"));
  Choose(*sun, 0, QStringLiteral("阿見"));
  QVERIFY(sun->lbl(0)->text().isEmpty());
  QVERIFY(sun->Station().Icao.empty());
  QCOMPARE(sun->lbl(34)->text(), QStringLiteral("66"));
  QCOMPARE(sun->lbl(36)->text(), QStringLiteral("-51"));
  QCOMPARE(sun->lbl(37)->text(), QStringLiteral("36 01 26 N"));
  QCOMPARE(sun->lbl(38)->text(), QStringLiteral("140 16 00 E"));
}

void FlowsTest::yearOutsideTheCalendar_data() {
  QTest::addColumn<QString>("date");
  QTest::addColumn<QString>("good");  // a year the table counts right
  QTest::addColumn<QString>("odd");
  QTest::addRow("2100 from a clock in 2090") << "2090/06/01"
                                             << "2099"
                                             << "2100";
  QTest::addRow("1900 from a clock in 1901") << "1901/06/01"
                                             << "1901"
                                             << "1900";
  QTest::addRow("the current year 2100") << "2100/06/01"
                                         << "2099"
                                         << "2100";
  // Only a date text of another layout puts such a year in the list: nine
  // characters read as yy/mm/dd give the year 30767 + 2000.
  QTest::addRow("beyond 16 bits") << "30767/1/1"
                                  << ""
                                  << "32768";
}

void FlowsTest::yearOutsideTheCalendar() {
  QFETCH(QString, date);
  QFETCH(QString, good);
  QFETCH(QString, odd);
  auto sun = OpenWindow(date);
  QStringList years;
  for (int i = 0; i < sun->cmb(1)->count(); ++i) {
    years << sun->cmb(1)->itemText(i);
  }
  QVERIFY(years.contains(odd));
  if (!good.isEmpty()) {
    Choose(*sun, 1, good);
    Choose(*sun, 0, QStringLiteral("旭川"));
    QCOMPARE(FilledTimeCells(*sun), 730);
    QVERIFY(sun->findChild<QMessageBox*>(QStringLiteral("yearOutOfRange")) == nullptr);
    QVERIFY(sun->cmd(0)->isEnabled());
  }
  Choose(*sun, 1, odd);
  Choose(*sun, 0, QStringLiteral("旭川"));
  QCOMPARE(FilledTimeCells(*sun), 0);
  // The table a good year showed is gone: nothing to print, as at start.
  QVERIFY(!sun->cmd(0)->isEnabled());
  QVERIFY(PictureIsBlank(*sun));
  QVERIFY(!sun->Picture1()->MarkerVisible());
  for (int i : {27, 28, 29, 30}) {
    QVERIFY(sun->lbl(i)->isHidden());
  }
  auto* box = sun->findChild<QMessageBox*>(QStringLiteral("yearOutOfRange"));
  QVERIFY(box != nullptr);
  QVERIFY(box->isVisible());
  QVERIFY(box->text().contains(odd + QStringLiteral("年")));
  // The list stays as the clock made it, the odd year still chosen.
  QStringList after;
  for (int i = 0; i < sun->cmb(1)->count(); ++i) {
    after << sun->cmb(1)->itemText(i);
  }
  QCOMPARE(after, years);
  QCOMPARE(sun->cmb(1)->currentText(), odd);
  box->accept();
}

void FlowsTest::printHostPage() {
  auto sun = OpenWindow(kToday);
  Choose(*sun, 0, QStringLiteral("関西"));
  const minasera::printing::TablePage page = sun->tablePage();
  QCOMPARE(page.year, QStringLiteral("2013"));
  QCOMPARE(page.station, QStringLiteral("関西"));
  QCOMPARE(page.icao, QStringLiteral("RJBB"));
  QCOMPARE(page.latText, QStringLiteral("34 25 38 N"));
  QCOMPARE(page.lonText, QStringLiteral("135 14 39 E"));
  QCOMPARE(page.elev, 14.8f);
  QCOMPARE(page.heightDiff, QStringLiteral("0"));
  QCOMPARE(page.monthCaptions.size(), 12);
  QCOMPARE(page.monthCaptions.front(), QStringLiteral("January"));
  QCOMPARE(page.monthCaptions.back(), QStringLiteral("December"));
  QCOMPARE(page.rows, 32);
  QCOMPARE(page.cols, 36);
  QCOMPARE(page.text(0, 1), QStringLiteral("*"));
  QCOMPARE(page.text(31, 0), QStringLiteral("31"));
  QCOMPARE(page.text(5, 35), sun->grid().TextMatrix(5, 35));
  QCOMPARE(sun->currentTab(), 0);
  sun->setPrintCaption(QStringLiteral("印刷中"));
  QCOMPARE(sun->cmd(0)->text(), QStringLiteral("印刷中"));
  sun->setBusy(true);
  QCOMPARE(sun->cursor().shape(), Qt::WaitCursor);
  sun->setBusy(false);
  QCOMPARE(sun->cursor().shape(), Qt::ArrowCursor);
}

void FlowsTest::exitButtonCloses() {
  auto sun = OpenWindow(kToday);
  QVERIFY(sun->isVisible());
  QTest::mouseClick(sun->cmd(1), Qt::LeftButton);
  QVERIFY(!sun->isVisible());
}

MINASERA_GUI_TEST_MAIN(FlowsTest)
#include "tst_flows.moc"
