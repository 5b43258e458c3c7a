// sun Load: caption, lists, the today marker, the empty table and the
// state the window opens with.
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

#include "graph/annual_graph.h"
#include "mainwindow/tab_control.h"
#include "stations/catalogue.h"
#include "tests/gui/gui_fixture.h"
#include "tests/support/session_rows.h"

using minasera::guitest::OpenWindow;
using minasera::mainwindow::Sun;

class StartupTest : public QObject {
  Q_OBJECT

 private slots:
  void captionAndStationList();
  void yearList_data();
  void yearList();
  void markerX_data();
  void markerX();
  void stateAfterLoad_data();
  void stateAfterLoad();
  void oddDateTexts_data();
  void oddDateTexts();
  void selectionsBeforeActivationDoNothing();
  void activationEventArmsTheLists();
  void firstShowArmsTheLists();
};

void StartupTest::captionAndStationList() {
  auto sun = OpenWindow(QStringLiteral("2013/11/21"));
  QCOMPARE(sun->windowTitle(), QStringLiteral(" ミナセラ  Version 1.6"));
  QComboBox* list = sun->cmb(0);
  QCOMPARE(list->count(), 188);
  const auto& names = minasera::stations::StationList();
  for (int i = 0; i < list->count(); ++i) {
    QCOMPARE(list->itemText(i), QString::fromUtf8(names[static_cast<std::size_t>(i)].data(),
                                                  names[static_cast<std::size_t>(i)].size()));
  }
  // Entries at their list positions (from 1), the separators included.
  const std::pair<int, const char*> entries[] = {
      {1, "旭川"},   {32, "百里"},         {33, "茨城"},        {44, "東京(羽田)"},
      {129, "与論"}, {130, "---"},         {131, "阿見"},       {139, "弟子屈"},
      {140, "---"},  {141, "明石川崎(H)"}, {188, "湯村温泉(H)"}};
  for (const auto& [position, name] : entries) {
    QCOMPARE(list->itemText(position - 1), QString::fromUtf8(name));
  }
  QCOMPARE(list->currentIndex(), -1);
  QVERIFY(list->currentText().isEmpty());
  QVERIFY(!list->isEditable());
  QVERIFY(!sun->cmb(1)->isEditable());
}

void StartupTest::yearList_data() {
  QTest::addColumn<QString>("date");
  QTest::addColumn<int>("first");
  QTest::addColumn<QString>("selected");
  QTest::addRow("yyyy/mm/dd") << "2013/11/21" << 2012 << "2013";
  QTest::addRow("yy/mm/dd") << "13/11/21" << 2012 << "2013";
  QTest::addRow("new year's day") << "2026/01/01" << 2025 << "2026";
  QTest::addRow("long form beyond 2099") << "2100/03/01" << 2099 << "2100";
}

void StartupTest::yearList() {
  QFETCH(QString, date);
  QFETCH(int, first);
  QFETCH(QString, selected);
  auto sun = OpenWindow(date);
  QComboBox* years = sun->cmb(1);
  QCOMPARE(years->count(), 12);
  for (int i = 0; i < 12; ++i) {
    QCOMPARE(years->itemText(i), QString::number(first + i));
  }
  QCOMPARE(years->currentText(), selected);
  QCOMPARE(years->currentIndex(), 1);
}

void StartupTest::markerX_data() {
  QTest::addColumn<QString>("date");
  QTest::addColumn<int>("x");
  QTest::addRow("2013/11/21") << "2013/11/21" << 12216;
  QTest::addRow("13/11/21") << "13/11/21" << 12216;
  QTest::addRow("1 January") << "2013/01/01" << 695;
  QTest::addRow("1 January short") << "13/01/01" << 695;
  QTest::addRow("31 January") << "2013/01/31" << 1740;
  QTest::addRow("29 February 2012") << "2012/02/29" << 2820;
  QTest::addRow("28 February 2013") << "2013/02/28" << 2820;
  QTest::addRow("15 February 2012") << "2012/02/15" << 2299;
  QTest::addRow("15 February 2013") << "13/02/15" << 2319;
  QTest::addRow("30 April") << "2013/04/30" << 4980;
  QTest::addRow("31 December") << "2013/12/31" << 13620;
  QTest::addRow("31 December short") << "13/12/31" << 13620;
}

void StartupTest::markerX() {
  QFETCH(QString, date);
  QFETCH(int, x);
  auto sun = OpenWindow(date);
  QCOMPARE(sun->Picture1()->MarkerX(), x);
  QVERIFY(!sun->Picture1()->MarkerVisible());
}

void StartupTest::stateAfterLoad_data() {
  QTest::addColumn<QString>("lang");
  for (const char* lang : minasera::testing::kSessionLocales) {
    QTest::addRow("%s", lang) << QString::fromLatin1(lang);
  }
}

void StartupTest::stateAfterLoad() {
  QFETCH(QString, lang);
  MINASERA_RUN_ROW_IN((minasera::testing::SessionEnvironment{{QStringLiteral("LANG"), lang}}));
  auto sun = OpenWindow(QStringLiteral("2013/11/21"), false);
  QVERIFY(!sun->Activated);
  QVERIFY(!sun->TableFresh);
  QCOMPARE(sun->HoverIndex, 99);
  QCOMPARE(sun->VersionText, QStringLiteral("1.6"));
  QCOMPARE(sun->ButtonColors.HiliteColor, QStringLiteral("8421504"));
  QCOMPARE(sun->ButtonColors.NormalColor, QStringLiteral("-2147483633"));
  // The chooser gets them through the window's print service.
  QCOMPARE(sun->printService().colors.HiliteColor, QStringLiteral("8421504"));
  QCOMPARE(sun->printService().colors.NormalColor, QStringLiteral("-2147483633"));
  // The first term's amplitude and the last term's rate.
  QCOMPARE(sun->Coef(1), 0.0003);
  QCOMPARE(sun->Coef(54), 719.981);

  QCOMPARE(sun->cmd(0)->text(), QStringLiteral("印　刷"));
  QCOMPARE(sun->cmd(1)->text(), QStringLiteral("終　了"));
  QVERIFY(!sun->cmd(0)->isEnabled());
  QVERIFY(sun->cmd(1)->isEnabled());
  QCOMPARE(sun->SSTab()->Tab(), 0);
  QCOMPARE(minasera::guitest::FilledTimeCells(*sun), 0);
  QCOMPARE(sun->grid().TextMatrix(0, 1), QStringLiteral("*"));
  QCOMPARE(sun->grid().TextMatrix(31, 0), QStringLiteral("31"));
  QVERIFY(minasera::guitest::PictureIsBlank(*sun));
  for (int i = 0; i < 12; ++i) {
    QVERIFY(sun->Frame1(i)->isVisibleTo(sun.get()));
  }
  for (int i : {27, 28, 29, 30}) {
    QVERIFY2(sun->lbl(i)->isHidden(), qPrintable(QString::number(i)));
    QCOMPARE(sun->lbl(i)->text(), QStringLiteral("7777"));
  }
  for (int i : {0, 34, 35, 36, 37, 38}) {
    QVERIFY2(sun->lbl(i)->text().isEmpty(), qPrintable(QString::number(i)));
  }
  QCOMPARE(sun->lbl(31)->text(), QStringLiteral("ELV"));
  QCOMPARE(sun->lbl(32)->text(), QStringLiteral("EH"));
  QCOMPARE(sun->lbl(33)->text(), QStringLiteral("⊿H"));
  QCOMPARE(sun->lbl(2)->text(), QStringLiteral("ミナセラ"));
  QCOMPARE(sun->Image1()->toolTip(), QStringLiteral(" バージョン情報 "));
  QVERIFY(!sun->Image1()->pixmap().isNull());
  QVERIFY(!sun->windowIcon().isNull());
  QCOMPARE(sun->cmd(0)->cursor().shape(), Qt::BitmapCursor);

  // A fixed window whose title bar has no buttons and no system menu.
  QCOMPARE(sun->minimumSize(), sun->maximumSize());
  QVERIFY(!(sun->windowFlags() & Qt::WindowMaximizeButtonHint));
  QVERIFY(!(sun->windowFlags() & Qt::WindowCloseButtonHint));
  QVERIFY(!(sun->windowFlags() & Qt::WindowSystemMenuHint));
}

void StartupTest::oddDateTexts_data() {
  QTest::addColumn<QString>("date");
  QTest::addColumn<int>("years");
  QTest::addColumn<QString>("selected");
  QTest::addColumn<bool>("computed");
  QTest::addColumn<bool>("markerShown");
  // The year does not fit 16 bits: no year list, and no year is current;
  // with no year chosen a station computes nothing.
  QTest::addRow("year beyond 16 bits") << "99999/11/21" << 0 << "" << false << false;
  // Month and day beyond the marker's 16-bit steps: the list stays right.
  QTest::addRow("month 99") << "2013/99/99" << 12 << "2013" << true << true;
  // Read as yy/mm/dd: the year 0 + 2000.
  QTest::addRow("not a date") << "abc" << 12 << "2000" << true << true;
  QTest::addRow("empty") << "" << 12 << "2000" << true << true;
  // Read as yyyy/mm/dd: the year 11, which the table cannot count.
  QTest::addRow("month first") << "11/21/2013" << 12 << "11" << false << false;
}

void StartupTest::oddDateTexts() {
  QFETCH(QString, date);
  QFETCH(int, years);
  QFETCH(QString, selected);
  QFETCH(bool, computed);
  QFETCH(bool, markerShown);
  auto sun = OpenWindow(date);
  QCOMPARE(sun->cmb(1)->count(), years);
  QCOMPARE(sun->cmb(1)->currentText(), selected);
  // The window goes on working: a station computes the selected year, if
  // there is one the table can count.
  minasera::guitest::Choose(*sun, 0, QStringLiteral("旭川"));
  QCOMPARE(sun->Picture1()->MarkerVisible(), markerShown);
  QCOMPARE(sun->cmd(0)->isEnabled(), computed);
  if (computed) {
    QCOMPARE(sun->lbl(0)->text(), QStringLiteral("RJEC"));
    QCOMPARE(minasera::guitest::FilledTimeCells(*sun),
             selected == QStringLiteral("2000") ? 732 : 730);
    QVERIFY(!minasera::guitest::PictureIsBlank(*sun));
  } else {
    QCOMPARE(minasera::guitest::FilledTimeCells(*sun), 0);
    QVERIFY(minasera::guitest::PictureIsBlank(*sun));
  }
  // Only a year the table cannot count is worth a message; no year at all
  // is not.
  const bool message = sun->findChild<QMessageBox*>(QStringLiteral("yearOutOfRange")) != nullptr;
  QCOMPARE(message, !computed && years > 0);
}

void StartupTest::selectionsBeforeActivationDoNothing() {
  auto sun = OpenWindow(QStringLiteral("2013/11/21"), false);
  minasera::guitest::Choose(*sun, 0, QStringLiteral("旭川"));
  minasera::guitest::Choose(*sun, 1, QStringLiteral("2013"));
  QCOMPARE(minasera::guitest::FilledTimeCells(*sun), 0);
  QVERIFY(!sun->Picture1()->MarkerVisible());
  QVERIFY(!sun->cmd(0)->isEnabled());
  QVERIFY(sun->lbl(0)->text().isEmpty());
}

void StartupTest::activationEventArmsTheLists() {
  auto sun = OpenWindow(QStringLiteral("2013/11/21"), false);
  QVERIFY(!sun->Activated);
  QEvent activate(QEvent::WindowActivate);
  QApplication::sendEvent(sun.get(), &activate);
  QVERIFY(sun->Activated);
  minasera::guitest::Choose(*sun, 0, QStringLiteral("旭川"));
  QCOMPARE(minasera::guitest::FilledTimeCells(*sun), 730);
}

void StartupTest::firstShowArmsTheLists() {
  // A desktop that never activates the window (no window manager, focus
  // stealing prevention): every activation event is dropped.
  struct DropActivation : QObject {
    bool eventFilter(QObject* /*watched*/, QEvent* event) override {
      return event->type() == QEvent::WindowActivate;
    }
  } drop;
  auto sun = OpenWindow(QStringLiteral("2013/11/21"), false);
  sun->installEventFilter(&drop);
  sun->show();
  QVERIFY(QTest::qWaitForWindowExposed(sun.get()));
  QCoreApplication::processEvents();
  // Start-up's own year selection is not a choice: nothing shown for it.
  QVERIFY(!sun->Picture1()->MarkerVisible());
  QCOMPARE(minasera::guitest::FilledTimeCells(*sun), 0);
  QVERIFY(!sun->cmd(0)->isEnabled());

  minasera::guitest::ClickEntry(*sun, 0, QStringLiteral("旭川"));
  QCOMPARE(minasera::guitest::FilledTimeCells(*sun), 730);
  QVERIFY(sun->Picture1()->MarkerVisible());
  QVERIFY(sun->cmd(0)->isEnabled());
  QCOMPARE(sun->lbl(0)->text(), QStringLiteral("RJEC"));
}

MINASERA_GUI_TEST_MAIN(StartupTest)
#include "tst_startup.moc"
