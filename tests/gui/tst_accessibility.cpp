// What a screen reader hears, read through Qt's accessibility interface:
// the lists say which they are, each time cell what it is, and the grid's
// headers are the days and the months' events.
#include <QAccessible>
#include <QComboBox>
#include <QTableView>
#include <QTest>

#include "tests/gui/gui_fixture.h"

using minasera::mainwindow::Sun;

namespace {

QAccessibleInterface* Of(QObject* object) {
  QAccessibleInterface* i = QAccessible::queryAccessibleInterface(object);
  if (i == nullptr) {
    qFatal("no accessible interface for %s", qPrintable(object->objectName()));
  }
  return i;
}

// The grid's table interface, the cell at (row, col) of the table.
QAccessibleTableCellInterface* CellAt(const Sun& sun, int row, int col) {
  QAccessibleTableInterface* table = Of(sun.grid().View())->tableInterface();
  if (table == nullptr) {
    qFatal("the grid has no table interface");
  }
  QAccessibleInterface* cell = table->cellAt(row, col);
  if (cell == nullptr || cell->tableCellInterface() == nullptr) {
    qFatal("no cell at %d, %d", row, col);
  }
  return cell->tableCellInterface();
}

QAccessibleInterface* Interface(QAccessibleTableCellInterface* cell) {
  return dynamic_cast<QAccessibleInterface*>(cell);
}

// The name of the one header cell in headers. Qt makes header cells anew
// for each call without keeping them; uniqueId hands them to its cache,
// which deletes them at the end.
QString Heading(const QList<QAccessibleInterface*>& headers) {
  for (QAccessibleInterface* h : headers) {
    QAccessible::uniqueId(h);
  }
  return headers.size() == 1 ? headers.front()->text(QAccessible::Name)
                             : QStringLiteral("(%1 headers)").arg(headers.size());
}

// 東京(羽田) in 2013, its table computed.
std::unique_ptr<Sun> HanedaWindow() {
  auto sun = minasera::guitest::OpenWindow(QStringLiteral("2013/11/21"));
  minasera::guitest::Choose(*sun, 0, QStringLiteral("東京(羽田)"));
  return sun;
}

}  // namespace

class AccessibilityTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void listsSayWhichTheyAre();
  void timeCells_data();
  void timeCells();
  void headersAreDaysAndEvents();
};

void AccessibilityTest::initTestCase() {
  QAccessible::setActive(true);
}

void AccessibilityTest::listsSayWhichTheyAre() {
  auto sun = HanedaWindow();
  QAccessibleInterface* station = Of(sun->cmb(0));
  QAccessibleInterface* year = Of(sun->cmb(1));
  QCOMPARE(station->text(QAccessible::Description), QStringLiteral("地点"));
  QCOMPARE(year->text(QAccessible::Description), QStringLiteral("年"));
  // Their names stay the current entry, which a reader reads as the value.
  QCOMPARE(station->text(QAccessible::Name), QStringLiteral("東京(羽田)"));
  QCOMPARE(year->text(QAccessible::Name), QStringLiteral("2013"));
  minasera::guitest::Choose(*sun, 1, QStringLiteral("2014"));
  QCOMPARE(year->text(QAccessible::Name), QStringLiteral("2014"));
}

void AccessibilityTest::timeCells_data() {
  QTest::addColumn<int>("row");
  QTest::addColumn<int>("col");
  QTest::addColumn<QString>("name");
  QTest::addColumn<QString>("description");
  QTest::addColumn<QString>("rowHeader");
  QTest::addColumn<QString>("colHeader");
  // Times of 東京(羽田) in 2013 as minasera-table's checks give them; month
  // m's sunrise is column 3m-2, its sunset 3m-1.
  QTest::addRow("1 January, sunrise") << 1 << 1 << "0650"
                                      << "1月1日 日出"
                                      << "1"
                                      << "1月 日出";
  QTest::addRow("1 January, sunset") << 1 << 2 << "1639"
                                     << "1月1日 日没"
                                     << "1"
                                     << "1月 日没";
  QTest::addRow("21 June, sunrise") << 21 << 16 << "0425"
                                    << "6月21日 日出"
                                    << "21"
                                    << "6月 日出";
  QTest::addRow("21 June, sunset") << 21 << 17 << "1900"
                                   << "6月21日 日没"
                                   << "21"
                                   << "6月 日没";
  QTest::addRow("31 December, sunset") << 31 << 35 << "1638"
                                       << "12月31日 日没"
                                       << "31"
                                       << "12月 日没";
  // Days a month lacks and the spacer columns hold nothing to describe.
  QTest::addRow("30 February, sunrise") << 30 << 4 << ""
                                        << ""
                                        << "30"
                                        << "2月 日出";
  QTest::addRow("spacer after January") << 5 << 3 << ""
                                        << ""
                                        << "5"
                                        << "";
}

void AccessibilityTest::timeCells() {
  QFETCH(int, row);
  QFETCH(int, col);
  QFETCH(QString, name);
  QFETCH(QString, description);
  QFETCH(QString, rowHeader);
  QFETCH(QString, colHeader);
  auto sun = HanedaWindow();
  QAccessibleTableCellInterface* cell = CellAt(*sun, row, col);
  QCOMPARE(cell->rowIndex(), row);
  QCOMPARE(cell->columnIndex(), col);
  QCOMPARE(Interface(cell)->text(QAccessible::Name), name);
  QCOMPARE(Interface(cell)->text(QAccessible::Description), description);
  QCOMPARE(Heading(cell->rowHeaderCells()), rowHeader);
  QCOMPARE(Heading(cell->columnHeaderCells()), colHeader);
}

void AccessibilityTest::headersAreDaysAndEvents() {
  auto sun = HanedaWindow();
  QAccessibleTableInterface* table = Of(sun->grid().View())->tableInterface();
  QCOMPARE(table->rowCount(), 32);
  QCOMPARE(table->columnCount(), 36);
  QCOMPARE(table->rowDescription(0), QString());
  for (int day = 1; day <= 31; ++day) {
    QCOMPARE(table->rowDescription(day), QString::number(day));
  }
  QCOMPARE(table->columnDescription(0), QString());
  for (int month = 1; month <= 12; ++month) {
    const QString m = QString::number(month) + QStringLiteral("月 ");
    QCOMPARE(table->columnDescription(3 * month - 2), m + QStringLiteral("日出"));
    QCOMPARE(table->columnDescription(3 * month - 1), m + QStringLiteral("日没"));
    if (month < 12) {
      QCOMPARE(table->columnDescription(3 * month), QString());
    }
  }
}

MINASERA_GUI_TEST_MAIN(AccessibilityTest)
#include "tst_accessibility.moc"
